// Small value types for positions, scales, rotations and colours.
#pragma once
#include <cmath>

struct Vec2 {
    float x = 0, y = 0;
    Vec2() = default;
    Vec2(float x_, float y_) : x(x_), y(y_) {}
    Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    Vec2 operator*(float s) const { return {x * s, y * s}; }
    bool operator==(const Vec2&) const = default;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    Vec3() = default;
    Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vec3 mul(Vec3 o) const { return {x * o.x, y * o.y, z * o.z}; }
    bool operator==(const Vec3&) const = default;
    Vec2 xy() const { return {x, y}; }
    static Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
};

inline float lerpf(float a, float b, float t) { return a + (b - a) * t; }

// A rectangle of screen pixels: origin top left, y grows downwards.
struct ScreenRect {
    float x = 0, y = 0, w = 0, h = 0;
    bool contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
    Vec2 centre() const { return {x + w / 2, y + h / 2}; }
    bool operator==(const ScreenRect&) const = default;
};

// Unit quaternion; rotations about three axes, drawn by their z part.
struct Quat {
    float w = 1, x = 0, y = 0, z = 0;
    static Quat axisAngle(Vec3 axis, float degrees) {
        float r = degrees * 3.14159265358979f / 360.0f;
        float s = std::sin(r);
        return {std::cos(r), axis.x * s, axis.y * s, axis.z * s};
    }
    static Quat euler(Vec3 deg) {  // z, then x, then y, as editors usually apply them
        return axisAngle({0, 1, 0}, deg.y) * axisAngle({1, 0, 0}, deg.x) * axisAngle({0, 0, 1}, deg.z);
    }
    Quat operator*(const Quat& q) const {
        return {w * q.w - x * q.x - y * q.y - z * q.z, w * q.x + x * q.w + y * q.z - z * q.y,
                w * q.y - x * q.z + y * q.w + z * q.x, w * q.z + x * q.y - y * q.x + z * q.w};
    }
    Vec3 rotate(Vec3 v) const {
        // v' = q v q*
        Quat p{0, v.x, v.y, v.z};
        Quat c{w, -x, -y, -z};
        Quat r = (*this) * p * c;
        return {r.x, r.y, r.z};
    }
    Quat normalized() const {
        float n = std::sqrt(w * w + x * x + y * y + z * z);
        return n > 0 ? Quat{w / n, x / n, y / n, z / n} : Quat{};
    }
    // Angle in degrees about z of the rotated x axis, for drawing in the plane.
    float planarDegrees() const {
        Vec3 a = rotate({1, 0, 0});
        return std::atan2(a.y, a.x) * 180.0f / 3.14159265358979f;
    }
    // Euler angles (degrees) in the order used by euler(); good away from gimbal lock.
    Vec3 toEuler() const;
};

inline Vec3 Quat::toEuler() const {
    // inverse of euler(): R = Ry * Rx * Rz
    float sinx = 2 * (w * x - y * z);
    sinx = sinx > 1 ? 1 : (sinx < -1 ? -1 : sinx);
    float ax = std::asin(sinx);
    float ay = std::atan2(2 * (w * y + x * z), 1 - 2 * (x * x + y * y));
    float az = std::atan2(2 * (w * z + x * y), 1 - 2 * (x * x + z * z));
    const float k = 180.0f / 3.14159265358979f;
    return {ax * k, ay * k, az * k};
}

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
};
