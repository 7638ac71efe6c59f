#pragma once

// Why a propagation gave no position. The numbers are the model's published
// error codes.
enum class Sgp4Error {
    None = 0,
    // Mean eccentricity >= 1 or < -0.001, or semi-major axis < 0.95 Earth radii.
    MeanElements = 1,
    MeanMotion = 2,
    PerturbedEccentricity = 3,
    SemiLatusRectum = 4,
    Decayed = 6,
    // Not one of the published codes: the time lies further from the epoch
    // than the resonance integration of a half-day or one-day orbit steps
    // through (DeepSpace::kMaxIntegrationMin).
    BeyondIntegrationSpan = 7,
};

// Mean elements in model units (radians, radians per minute) while the
// propagation adds secular and periodic terms to them.
struct MeanElements {
    double eccentricity;
    double inclinationRad;
    double nodeRad;
    double argumentOfPerigeeRad;
    double meanAnomalyRad;
    double meanMotionRadPerMin;
};

// Position and velocity in the true-equator, mean-equinox frame of date.
struct Sgp4State {
    double positionKm[3];
    double velocityKmPerS[3];
};
