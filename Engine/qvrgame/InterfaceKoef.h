#pragma once
// The interface scale: the interface size over the design size (1280 x 960). Recomputed
// by CalculateInterfaceKoef after every change of the interface size.
namespace qvrgame {

class CGameCore;

void CalculateInterfaceKoef(CGameCore* core);
float GetKW();
float GetKH();

}  // namespace qvrgame
