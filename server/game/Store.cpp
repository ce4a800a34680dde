#include "server/game/Store.h"

#include "server/game/Database.h"

namespace gameserver {

// The size is written here and in the header and has to match the number of rows: with fewer rows
// than 15, the rest of the array would be filled with id 0 and a null name. Editing a name reaches
// new files only, because openStore() leaves an account that already exists as it is.
const std::array<BuiltInAccount, 15> kBuiltInAccounts = {{
    {1, "Marta"},
    {2, "Javi_92"},
    {3, "Lucas"},
    {4, "Elena"},
    {5, "Sergio"},
    {6, "Noa"},
    {7, "Hugo"},
    {8, "Carla"},
    {9, "Dani"},
    {10, "Irene"},
    {11, "Mario"},
    {12, "Paula"},
    {13, "Alex_7"},
    {14, "Sofia"},
    {15, "Rober"},
}};

namespace {

// Times are seconds since the epoch. Lists of words and numbers are kept as comma-separated
// texts (words are a-z only).
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS usuarios (
    id INTEGER PRIMARY KEY,
    nombre TEXT NOT NULL UNIQUE COLLATE NOCASE,
    clave TEXT,                         -- salted hash; NULL for guest, social and built-in accounts
    mail TEXT NOT NULL DEFAULT '',
    id_fb TEXT UNIQUE,
    invitado INTEGER NOT NULL DEFAULT 0,
    bot INTEGER NOT NULL DEFAULT 0,
    creado INTEGER NOT NULL,
    ganadas INTEGER NOT NULL DEFAULT 0,
    perdidas INTEGER NOT NULL DEFAULT 0,
    palabras INTEGER NOT NULL DEFAULT 0,
    puntos INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE IF NOT EXISTS sesiones (
    token TEXT PRIMARY KEY,             -- SHA-256 of the token
    usuario INTEGER NOT NULL REFERENCES usuarios(id),
    dispositivo TEXT NOT NULL,
    creada INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS sesiones_usuario ON sesiones(usuario, dispositivo);
CREATE TABLE IF NOT EXISTS dispositivos (
    usuario INTEGER NOT NULL REFERENCES usuarios(id),
    dispositivo TEXT NOT NULL,
    os TEXT NOT NULL,
    visto INTEGER NOT NULL,
    PRIMARY KEY (usuario, dispositivo)
);
CREATE TABLE IF NOT EXISTS partidas (
    id INTEGER PRIMARY KEY,
    idioma TEXT NOT NULL,
    estado INTEGER NOT NULL,
    ganador INTEGER NOT NULL,
    invitador INTEGER NOT NULL,
    invitado INTEGER NOT NULL,          -- 0 while a random game waits
    aceptada INTEGER NOT NULL,
    aleatoria INTEGER NOT NULL,
    turno INTEGER NOT NULL,
    ronda INTEGER NOT NULL,
    intentos INTEGER NOT NULL,
    palabra TEXT NOT NULL,
    pos_comodin INTEGER NOT NULL,
    puestas TEXT NOT NULL,
    puntos_verde TEXT NOT NULL,
    puntos_naranja TEXT NOT NULL,
    verdes_comodin TEXT NOT NULL,
    media_pal_naranja TEXT NOT NULL,
    comodin_descubierto INTEGER NOT NULL,
    palabras_partida TEXT NOT NULL,
    usadas TEXT NOT NULL,
    creada INTEGER NOT NULL,
    ultima INTEGER NOT NULL,
    bot_turno INTEGER NOT NULL,         -- a built-in account is to move
    espera_fin INTEGER NOT NULL         -- decided, and a player's answer is awaited
);
CREATE INDEX IF NOT EXISTS partidas_espera ON partidas(estado, aceptada, creada);
CREATE INDEX IF NOT EXISTS partidas_turno ON partidas(estado, aceptada, ultima);
CREATE INDEX IF NOT EXISTS partidas_bot ON partidas(bot_turno, ultima);
CREATE INDEX IF NOT EXISTS partidas_fin ON partidas(espera_fin, ultima);
CREATE TABLE IF NOT EXISTS jugadores (
    partida INTEGER NOT NULL REFERENCES partidas(id) ON DELETE CASCADE,
    usuario INTEGER NOT NULL REFERENCES usuarios(id),
    puntos TEXT NOT NULL,
    comodines TEXT NOT NULL,
    resueltas INTEGER NOT NULL,
    palabra_resuelta TEXT NOT NULL,
    palabra_antigua TEXT NOT NULL,
    robo INTEGER NOT NULL,
    espera_fin INTEGER NOT NULL,
    oculta INTEGER NOT NULL,
    ultima_jugada TEXT NOT NULL,
    PRIMARY KEY (partida, usuario)
);
CREATE INDEX IF NOT EXISTS jugadores_usuario ON jugadores(usuario, partida);
CREATE TABLE IF NOT EXISTS amigos (
    usuario INTEGER NOT NULL REFERENCES usuarios(id),
    amigo INTEGER NOT NULL REFERENCES usuarios(id),
    PRIMARY KEY (usuario, amigo)
);
CREATE TABLE IF NOT EXISTS enemigos (
    usuario INTEGER NOT NULL REFERENCES usuarios(id),
    enemigo INTEGER NOT NULL REFERENCES usuarios(id),
    PRIMARY KEY (usuario, enemigo)
);
CREATE TABLE IF NOT EXISTS chat (
    id INTEGER PRIMARY KEY,
    menor INTEGER NOT NULL,             -- the pair, lower id first
    mayor INTEGER NOT NULL,
    de INTEGER NOT NULL REFERENCES usuarios(id),
    texto TEXT NOT NULL,
    fecha INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS chat_par ON chat(menor, mayor, id);
CREATE TABLE IF NOT EXISTS conversaciones (
    usuario INTEGER NOT NULL,
    otro INTEGER NOT NULL,
    ultimo INTEGER NOT NULL,            -- time of the last line
    sin_leer INTEGER NOT NULL,          -- lines from `otro` that `usuario` has not polled
    PRIMARY KEY (usuario, otro)
);
CREATE TABLE IF NOT EXISTS avisos (
    id INTEGER PRIMARY KEY,
    tipo TEXT NOT NULL,                 -- 'ding' or 'tiempo_real'
    de INTEGER NOT NULL,
    para INTEGER NOT NULL,
    partida INTEGER,
    fecha INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS reportes (
    id INTEGER PRIMARY KEY,
    de INTEGER NOT NULL,
    contra INTEGER NOT NULL,
    fecha INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS recuperaciones (
    id INTEGER PRIMARY KEY,
    nombre TEXT NOT NULL,
    mail TEXT NOT NULL,
    usuario INTEGER,                    -- the account the name and mail name, if any
    fecha INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS informes (
    clave TEXT PRIMARY KEY,             -- one real-time or bot game, counted once
    fecha INTEGER NOT NULL
);
)sql";

}  // namespace

// The caller owns the returned Database. `now`, in seconds since the epoch, serves only as the
// creation time of built-in accounts inserted by this call: a first open at 1000 stores 1000 in
// `creado`, and a second open at 2000 leaves those rows at 1000.
std::unique_ptr<Database> openStore(const std::string& path, std::int64_t now) {
    auto db = std::make_unique<Database>(path);
    // WAL with synchronous NORMAL: a commit is in the log file before the reply goes out, so a
    // killed server loses nothing it acknowledged (only a power cut could).
    db->exec("PRAGMA journal_mode=WAL");
    // Unlike the WAL mode, which is recorded in the file, this setting belongs to the connection
    // and has to be made at each open.
    db->exec("PRAGMA synchronous=NORMAL");
    // Also a setting of the connection. Without it SQLite would not check the REFERENCES clauses,
    // and deleting a row of partidas would leave its jugadores rows behind, as ON DELETE CASCADE
    // would not run.
    db->exec("PRAGMA foreign_keys=ON");
    // Tables and accounts become visible together: a process killed before the commit leaves
    // neither in the file.
    Transaction t(*db);
    // IF NOT EXISTS looks at the name alone. A column added to the text of a table that a file
    // already has does not reach that file; it needs an ALTER TABLE of its own.
    db->exec(kSchema);
    for (const BuiltInAccount& account : kBuiltInAccounts) {
        // OR IGNORE drops the row when its id or its name, compared without regard to ASCII case,
        // is already present. The literal 1 sets `bot`, which keeps these accounts out of the top
        // lists; `clave` is left NULL and the totals start at 0. In a new file they take ids 1 to
        // 15, so the next insert that names no id gets 16.
        Query(*db, "INSERT OR IGNORE INTO usuarios (id, nombre, bot, creado) VALUES (?, ?, 1, ?)")
            .with(account.id, account.name, now)
            .run();
    }
    t.commit();
    // Only the pointer moves out; the Database stays at its address on the heap, so it is still
    // there when `t`, built on it, is destroyed on the way out.
    return db;
}

}  // namespace gameserver
