-- The word database of the dictionary tests: every case below narrows to known words.
CREATE TABLE palabras (id INTEGER PRIMARY KEY, palabra TEXT, idioma TEXT);
CREATE TABLE palabras_buenas (id INTEGER PRIMARY KEY, palabra TEXT, idioma TEXT);

-- Accepted words. "queso" is known only here; "house" only as English.
INSERT INTO palabras (palabra, idioma) VALUES
  ('queso', 'es'), ('perro', 'es'), ('house', 'en'), ('tafel', 'nl');

-- The bot's words. With the pattern "xuelz" each position flag alone leaves one Spanish word:
-- second letter u "mundo", third e "abeja", fourth l "sable", fifth z "nariz".
INSERT INTO palabras_buenas (palabra, idioma) VALUES
  ('mundo', 'es'), ('abeja', 'es'), ('sable', 'es'), ('nariz', 'es'), ('perro', 'es'),
  ('zz-ab', 'es'), ('zzabc', 'es'),
  ('house', 'en'), ('plant', 'en'), ('water', 'en'),
  ('fiets', 'nl');
