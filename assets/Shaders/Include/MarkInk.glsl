// The ink of a mark drawn over the board: dark on a light colour, light on a dark one, so the
// mark stands off it.
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
vec3 InkOff(vec3 c) { return Luma(c) > 0.45 ? vec3(0.08, 0.07, 0.06) : vec3(0.97, 0.95, 0.90); }
