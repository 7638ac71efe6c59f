#pragma once

#include "tracking/Sgp4Types.h"

// The deep-space part of the model (SDP4) for orbits of 225 minutes or
// more: lunar and solar secular and long-period terms and the resonance of
// half-day and one-day orbits with the Earth's tesseral harmonics.
class DeepSpace {
public:
    struct Epoch {
        double epochDays1950;
        // Mean elements at epoch with the un-Kozai'd mean motion.
        MeanElements elements;
        double meanAnomalyRatePerMin;
        double argumentOfPerigeeRatePerMin;
        double nodeRatePerMin;
        double siderealTimeRad;
        double xke;
    };

    void init(const Epoch& epoch);
    // Integrating the resonance takes one step per 720 minutes from the
    // epoch: a century bounds the work of one propagation.
    static constexpr double kMaxIntegrationMin = 100.0 * 365.25 * 1440.0;

    // Secular lunar-solar terms and the integrated resonance at t minutes;
    // false, leaving the resonance alone, when a resonant orbit's t lies more
    // than kMaxIntegrationMin from the epoch (or is not a number).
    bool addSecular(double tMin, MeanElements& elements);
    // Long-period lunar-solar terms at t minutes.
    void addPeriodics(double tMin, MeanElements& elements) const;

private:
    struct ThirdBody {
        double s1, s2, s3, s4, s5, s6, s7;
        double z1, z2, z3, z11, z12, z13, z21, z22, z23, z31, z32, z33;
    };
    // Amplitudes of the long-period terms of one perturbing body.
    struct PeriodicTerms {
        double e2, e3, i2, i3, l2, l3, l4, gh2, gh3, gh4, h2, h3;
    };
    struct PeriodicSums {
        double eccentricity, inclination, longitude, perigee, node;
    };

    ThirdBody thirdBody(double cosG, double sinG, double cosI, double sinI, double cosH, double sinH,
                        double c) const;
    static PeriodicTerms periodicTerms(const ThirdBody& body, double eccentricity, double emsq);
    static PeriodicSums periodicSums(const PeriodicTerms& terms, double meanAnomaly, double bodyEccentricity);
    void initSecularRates(const ThirdBody& sun, const ThirdBody& moon, double emsq);
    void initHalfDayResonance(double aonv);
    void initOneDayResonance(double aonv, double emsq);
    void resonanceRates(double& xndt, double& xldot, double& xnddt) const;

    Epoch epoch_{};
    double sinI_ = 0.0;
    double cosI_ = 0.0;
    PeriodicTerms sun_{};
    PeriodicTerms moon_{};
    double zmos_ = 0.0;
    double zmol_ = 0.0;

    double dedt_ = 0.0, didt_ = 0.0, dmdt_ = 0.0, dnodt_ = 0.0, domdt_ = 0.0;

    enum class Resonance { None, OneDay, HalfDay };
    Resonance resonance_ = Resonance::None;
    double d2201_ = 0.0, d2211_ = 0.0, d3210_ = 0.0, d3222_ = 0.0, d4410_ = 0.0, d4422_ = 0.0;
    double d5220_ = 0.0, d5232_ = 0.0, d5421_ = 0.0, d5433_ = 0.0;
    double del1_ = 0.0, del2_ = 0.0, del3_ = 0.0;
    double xfact_ = 0.0;
    double xlamo_ = 0.0;

    // Integrator state, kept between calls so that a run of increasing times
    // continues from the last 720-minute step instead of from epoch.
    double atime_ = 0.0;
    double xli_ = 0.0;
    double xni_ = 0.0;
};
