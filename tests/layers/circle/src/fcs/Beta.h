// A unit of a tree whose files include each other in a circle.
#pragma once
