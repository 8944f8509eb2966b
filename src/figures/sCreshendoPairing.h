// How two neighbouring hairpin marks relate: 0 they contradict each other,
// 1 no relation, 2 they could pair but a role is open, 3 a crescendo start
// and its end, 4 a decrescendo start and its end. Subtypes are 0..5; 6 (or
// anything unknown) stands for "no mark".
#pragma once

int HairpinPairing(int earlier, int later);
