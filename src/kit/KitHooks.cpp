/*
 * Keeps the single set of hooks, made on first use.
 */
#include "kit/KitHooks.h"

namespace Kit {

Hooks& TheHooks() {
    static Hooks h;
    return h;
}

}  // namespace Kit
