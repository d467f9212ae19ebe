#pragma once

#include "framework/binding.h"

#include <QList>

// The word-query sheet of every page: it uses the dictionary's one
// controller, and registers it (for the life of the process) and the
// favourites service when they are not there yet.
namespace WordQuerySheet {

QList<BindingPtr> bindings();
// Hands the sheet to `WordQueryBottomSheetManager`.
void install();

} // namespace WordQuerySheet
