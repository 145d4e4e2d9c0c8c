#pragma once
// The pressed/idle cycle of a control that one pointer holds at a time (the pads and the
// joysticks): the pointer that started the press owns it, and other pointers' down, drag and up
// events leave it alone. A press that ends before the control posted it (a tap within one
// frame, or a control disabled in the frame it was pressed) is posted when it ends, just before
// its release; the registry keeps that release for the next frame, so every tap is seen once as
// down and once as up.
//
//   pointer down: if (!press.TryPress(e.pointerId)) return;  ... take the value
//   drag:         if (!press.Follows(e.pointerId)) return;   ... take the value
//   pointer up:   if (press.Follows(e.pointerId)) Release();
//   late update:  if (press.Pressed()) { post the value; press.Posted(); }
//   Release():    bool unposted; if (!press.End(unposted)) return;
//                 if (unposted) post the value; post the release

namespace TesselInput {

class PointerPress {
public:
    static constexpr int NoPointer = -114514;

    bool Pressed() const { return pointerId != NoPointer; }
    // The pointer that started the press, or NoPointer.
    int PointerId() const { return pointerId; }

    // A pointer goes down: it takes the press unless another pointer holds it already.
    bool TryPress(int id) {
        if (Pressed()) return false;
        pointerId = id;
        posted = false;
        return true;
    }
    // Whether this pointer holds the control (its drags move it, its lift releases it).
    bool Follows(int id) const { return Pressed() && id == pointerId; }
    // The control posted its value for this press.
    void Posted() { posted = true; }
    // Ends the press. False when idle; unposted tells whether the press never went out.
    bool End(bool& unposted) {
        if (!Pressed()) return false;
        unposted = !posted;
        pointerId = NoPointer;
        return true;
    }

private:
    int pointerId = NoPointer;
    bool posted = false;
};

} // namespace TesselInput
