#pragma once

#include <QPixmap>

/// The program's emblem (a white cross on a teal shield), drawn at any size.
QPixmap BrevantaEmblem(int size);
