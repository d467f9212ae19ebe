#pragma once

#include "framework/binding.h"

// What every page that shows favourite words needs: the favourites service,
// shared by the routes that show them (the dictionary and the favourites
// page) and gone with the last of them.
BindingPtr favoriteWordsBinding();
