#pragma once

#include "framework/feature.h"

// The program's own app-wide services: badge, reminders, activity and
// retention, holiday greetings, lifecycle and deep links.
Feature shellFloor();
