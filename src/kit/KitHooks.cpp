#include "kit/KitHooks.h"

namespace Kit {

Hooks& TheHooks() {
    static Hooks h;
    return h;
}

db::Connection& Connection() {
    return TheHooks().connection();
}

}  // namespace Kit
