/*
 * Segno and jump marks take four steps of room; a copy keeps only the subtype.
 */
#include "model/sSenyo.h"

sSenyo::sSenyo(int sub) : sFigur(KIND_SENYO, sub, 4) {}

sSenyo::sSenyo(const sSenyo& other) : sSenyo(other.subtype) {}
