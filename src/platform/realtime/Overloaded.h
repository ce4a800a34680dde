#pragma once

namespace realtime {

// Builds one visitor out of several lambdas, for std::visit over the protocol's messages.
template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

}  // namespace realtime
