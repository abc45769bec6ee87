#include "kit/KitHooks.h"

namespace Kit {

Hooks& TheHooks() {
    static Hooks h;
    return h;
}

Session& SignedIn() {
    return TheHooks().signedIn();
}

}  // namespace Kit
