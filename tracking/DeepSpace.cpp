/*
 * Computes how the Sun's and Moon's gravity, and resonance with the Earth's rotation, change the
 * mean elements of a high orbit. init() turns the elements at epoch into coefficients and must run
 * before the other calls. addSecular() then adds the steady drifts and, for resonant orbits,
 * integrates the mean motion numerically; addPeriodics() adds the terms that swing with the
 * positions of the two bodies. Times are minutes from epoch. The integrator keeps its position
 * between calls to addSecular(), so one object must not serve several threads at once.
 */
#include "tracking/DeepSpace.h"

#include "tracking/Angles.h"

#include <cmath>

namespace {

using Angles::kPi;

using Angles::kTwoPi;

// Sun: eccentricity, mean motion (rad/min), gravity coefficient, and the
// fixed orientation of the ecliptic and of the solar perigee.
constexpr double kSunEccentricity = 0.01675;
// One turn at this rate takes about 525,970 minutes, or 365.26 days.
constexpr double kSunMeanMotion = 1.19459e-5;
constexpr double kSunCoefficient = 2.9864797e-6;
// Sine and cosine of one angle, about 23.4 degrees, so the two constants belong together.
constexpr double kSinEcliptic = 0.39785416;
constexpr double kCosEcliptic = 0.91744867;
constexpr double kCosSunPerigee = 0.1945905;
constexpr double kSinSunPerigee = -0.98088458;
// Moon: eccentricity, mean motion (rad/min), gravity coefficient.
constexpr double kMoonEccentricity = 0.05490;
// One turn takes about 39,679 minutes, or 27.55 days.
constexpr double kMoonMeanMotion = 1.5835218e-4;
constexpr double kMoonCoefficient = 4.7968065e-7;

// Earth's rotation in rad/min (7.29211514668855e-5 rad/s).
constexpr double kEarthRotationPerMin = 4.37526908801129966e-3;
// Below 3 degrees from the equator (or retrograde within 3 degrees) the
// node rates divide by sin i and are dropped.
constexpr double kEquatorialInclinationRad = 5.2359877e-2;

// Tesseral resonance: coefficients and phase angles of the harmonics.
constexpr double kQ22 = 1.7891679e-6;
constexpr double kQ31 = 2.1460748e-6;
constexpr double kQ33 = 2.2123015e-7;
constexpr double kRoot22 = 1.7891679e-6;
constexpr double kRoot32 = 3.7393792e-7;
constexpr double kRoot44 = 7.3636953e-9;
constexpr double kRoot52 = 1.1428639e-7;
constexpr double kRoot54 = 2.1765803e-9;
constexpr double kFasx2 = 0.13130908;
constexpr double kFasx4 = 2.8843198;
constexpr double kFasx6 = 0.37448087;
constexpr double kG22 = 5.7686396;
constexpr double kG32 = 0.95240898;
constexpr double kG44 = 1.8014998;
constexpr double kG52 = 1.0508330;
constexpr double kG54 = 4.4108898;
// Integration step of the resonance, minutes, and half its square.
constexpr double kStepMin = 720.0;
// 720 * 720 / 2. It has to change together with kStepMin, and being a square it serves steps in
// both directions.
constexpr double kHalfStepSquared = 259200.0;

} // namespace

// The epoch and the sine and cosine of the inclination are stored first, because the helpers
// called below read them from the members. The third-body terms come before the secular rates, and
// those before the resonance, whose xfact_ contains the rates.
void DeepSpace::init(const Epoch& epoch) {
    epoch_ = epoch;
    const MeanElements& e = epoch.elements;
    sinI_ = std::sin(e.inclinationRad);
    cosI_ = std::cos(e.inclinationRad);
    const double emsq = e.eccentricity * e.eccentricity;

    // The Moon's node and the orientation of its orbit at epoch.
    const double day = epoch.epochDays1950 + 18261.5;
    // `day` counts from 1900 January 0.5, which lies 18261.5 days before 1950 January 0.0. The
    // node moves backwards by 9.2422029e-4 rad a day, one turn in about 18.6 years.
    const double xnodce = std::fmod(4.5236020 - 9.2422029e-4 * day, kTwoPi);
    const double stem = std::sin(xnodce);
    const double ctem = std::cos(xnodce);
    // The inclination of the Moon's orbit to the equator swings with its node: the cosine stays
    // between about 0.878 and 0.949, or 28.6 and 18.3 degrees. The sine is therefore never zero,
    // and the divisions by it below are well defined.
    const double zcosil = 0.91375164 - 0.03568096 * ctem;
    const double zsinil = std::sqrt(1.0 - zcosil * zcosil);
    const double zsinhl = 0.089683511 * stem / zsinil;
    // The positive root is the right one: the sine stays below 0.29 in size, so the angle remains
    // close to zero.
    const double zcoshl = std::sqrt(1.0 - zsinhl * zsinhl);
    const double gam = 5.8351514 + 0.0019443680 * day;
    double zx = 0.39785416 * stem / zsinil;
    const double zy = zcoshl * ctem + 0.91744867 * zsinhl * stem;
    zx = gam + std::atan2(zx, zy) - xnodce;

    const double snodm = std::sin(e.nodeRad);
    const double cnodm = std::cos(e.nodeRad);
    const ThirdBody sun =
        thirdBody(kCosSunPerigee, kSinSunPerigee, kCosEcliptic, kSinEcliptic, cnodm, snodm, kSunCoefficient);
    // The node arguments are the cosine and sine of the satellite's node minus the Moon's, written
    // out with the difference formulas. The Sun's call passes the satellite's node directly, as
    // the ecliptic crosses the equator at the origin of that angle.
    const ThirdBody moon =
        thirdBody(std::cos(zx), std::sin(zx), zcosil, zsinil, zcoshl * cnodm + zsinhl * snodm,
                  snodm * zcoshl - cnodm * zsinhl, kMoonCoefficient);
    // Mean anomalies of the Moon and the Sun at epoch; addPeriodics() advances them by each body's
    // mean motion.
    zmol_ = std::fmod(4.7199672 + 0.22997150 * day - gam, kTwoPi);
    zmos_ = std::fmod(6.2565837 + 0.017201977 * day, kTwoPi);
    sun_ = periodicTerms(sun, kSunEccentricity, emsq);
    moon_ = periodicTerms(moon, kMoonEccentricity, emsq);
    initSecularRates(sun, moon, emsq);

    const double nm = e.meanMotionRadPerMin;
    // The two windows do not overlap. The first covers periods between 1200 and 1800 minutes, the
    // second about 680 to 761 minutes and only for eccentricities from 0.5. A geostationary orbit
    // at 0.004375 rad/min is OneDay, while a nearly circular 12-hour orbit stays None.
    resonance_ = Resonance::None;
    if (nm < 0.0052359877 && nm > 0.0034906585) {
        resonance_ = Resonance::OneDay;
    }
    if (nm >= 8.26e-3 && nm <= 9.24e-3 && e.eccentricity >= 0.5) {
        resonance_ = Resonance::HalfDay;
    }
    if (resonance_ == Resonance::None) {
        return;
    }
    // The inverse of the semi-major axis in Earth radii, by Kepler's third law. For a
    // geostationary orbit, (0.004375 / 0.07437)^(2/3) is about 0.151, an axis of 6.6 radii.
    const double aonv = std::cbrt((nm / epoch.xke) * (nm / epoch.xke));
    if (resonance_ == Resonance::HalfDay) {
        initHalfDayResonance(aonv);
    } else {
        initOneDayResonance(aonv, emsq);
    }
    // The integrator starts at epoch, with the longitude that the chosen resonance routine has
    // just stored in xlamo_.
    xli_ = xlamo_;
    xni_ = nm;
    atime_ = 0.0;
}

// Takes the orientation of the body's orbit as cosines and sines of its perigee, its inclination
// and the difference of the nodes, and returns the geometry factors that the periodic and secular
// terms share. It divides by the mean motion and by sqrt(1 - e^2), so the mean motion must not be
// zero and the eccentricity must be below 1.
DeepSpace::ThirdBody DeepSpace::thirdBody(double zcosg, double zsing, double zcosi, double zsini,
                                          double zcosh, double zsinh, double cc) const {
    const MeanElements& e = epoch_.elements;
    const double sinomm = std::sin(e.argumentOfPerigeeRad);
    const double cosomm = std::cos(e.argumentOfPerigeeRad);
    const double emsq = e.eccentricity * e.eccentricity;
    const double betasq = 1.0 - emsq;
    const double rtemsq = std::sqrt(betasq);

    // a1, a2 and a5 are the components of the direction to the body's perigee in the satellite's
    // orbit frame: along its node, 90 degrees ahead in the plane, and normal to the plane. a3, a4
    // and a6 are the same for the direction 90 degrees past that perigee. a7 to a10 are the steps
    // before the tilt by the satellite's inclination.
    const double a1 = zcosg * zcosh + zsing * zcosi * zsinh;
    const double a3 = -zsing * zcosh + zcosg * zcosi * zsinh;
    const double a7 = -zcosg * zsinh + zsing * zcosi * zcosh;
    const double a8 = zsing * zsini;
    const double a9 = zsing * zsinh + zcosg * zcosi * zcosh;
    const double a10 = zcosg * zsini;
    const double a2 = cosI_ * a7 + sinI_ * a8;
    const double a4 = cosI_ * a9 + sinI_ * a10;
    const double a5 = -sinI_ * a7 + cosI_ * a8;
    const double a6 = -sinI_ * a9 + cosI_ * a10;

    // Turns the in-plane components by the argument of perigee: x1 and x2 point towards the
    // satellite's perigee, x3 and x4 90 degrees ahead of it. x5 to x8 are the normal components
    // times its sine and cosine.
    const double x1 = a1 * cosomm + a2 * sinomm;
    const double x2 = a3 * cosomm + a4 * sinomm;
    const double x3 = -a1 * sinomm + a2 * cosomm;
    const double x4 = -a3 * sinomm + a4 * cosomm;
    const double x5 = a5 * sinomm;
    const double x6 = a6 * sinomm;
    const double x7 = a5 * cosomm;
    const double x8 = a6 * cosomm;

    ThirdBody b{};
    b.z31 = 12.0 * x1 * x1 - 3.0 * x3 * x3;
    b.z32 = 24.0 * x1 * x2 - 6.0 * x3 * x4;
    b.z33 = 12.0 * x2 * x2 - 3.0 * x4 * x4;
    b.z1 = 3.0 * (a1 * a1 + a2 * a2) + b.z31 * emsq;
    b.z2 = 6.0 * (a1 * a3 + a2 * a4) + b.z32 * emsq;
    b.z3 = 3.0 * (a3 * a3 + a4 * a4) + b.z33 * emsq;
    b.z11 = -6.0 * a1 * a5 + emsq * (-24.0 * x1 * x7 - 6.0 * x3 * x5);
    b.z12 = -6.0 * (a1 * a6 + a3 * a5) + emsq * (-24.0 * (x2 * x7 + x1 * x8) - 6.0 * (x3 * x6 + x4 * x5));
    b.z13 = -6.0 * a3 * a6 + emsq * (-24.0 * x2 * x8 - 6.0 * x4 * x6);
    b.z21 = 6.0 * a2 * a5 + emsq * (24.0 * x1 * x5 - 6.0 * x3 * x7);
    b.z22 = 6.0 * (a4 * a5 + a2 * a6) + emsq * (24.0 * (x2 * x5 + x1 * x6) - 6.0 * (x4 * x7 + x3 * x8));
    b.z23 = 6.0 * a4 * a6 + emsq * (24.0 * x2 * x6 - 6.0 * x4 * x8);
    // The values of z1 to z3 so far are intermediate; this pass completes them and must run once,
    // after z31 to z33 are known.
    b.z1 = b.z1 + b.z1 + betasq * b.z31;
    b.z2 = b.z2 + b.z2 + betasq * b.z32;
    b.z3 = b.z3 + b.z3 + betasq * b.z33;
    b.s3 = cc / e.meanMotionRadPerMin;
    b.s2 = -0.5 * b.s3 / rtemsq;
    b.s4 = b.s3 * rtemsq;
    // Carries the eccentricity as a factor, so a circular orbit gets no change of eccentricity
    // from either body.
    b.s1 = -15.0 * e.eccentricity * b.s4;
    b.s5 = x1 * x3 + x2 * x4;
    b.s6 = x2 * x3 + x1 * x4;
    b.s7 = x2 * x4 - x1 * x3;
    return b;
}

// Nothing here depends on time, so one call per body at epoch is enough. The terms ending in 2 and
// 3 multiply the two double-angle functions of periodicSums(), and those ending in 4, which come
// from the eccentricity of the body's own orbit, multiply the sine of its anomaly.
DeepSpace::PeriodicTerms DeepSpace::periodicTerms(const ThirdBody& b, double bodyEccentricity, double emsq) {
    PeriodicTerms t{};
    t.e2 = 2.0 * b.s1 * b.s6;
    t.e3 = 2.0 * b.s1 * b.s7;
    t.i2 = 2.0 * b.s2 * b.z12;
    t.i3 = 2.0 * b.s2 * (b.z13 - b.z11);
    t.l2 = -2.0 * b.s3 * b.z2;
    t.l3 = -2.0 * b.s3 * (b.z3 - b.z1);
    t.l4 = -2.0 * b.s3 * (-21.0 - 9.0 * emsq) * bodyEccentricity;
    t.gh2 = 2.0 * b.s4 * b.z32;
    t.gh3 = 2.0 * b.s4 * (b.z33 - b.z31);
    t.gh4 = -18.0 * b.s4 * bodyEccentricity;
    t.h2 = -2.0 * b.s2 * b.z22;
    t.h3 = -2.0 * b.s2 * (b.z23 - b.z21);
    return t;
}

// Adds the Sun's and the Moon's steady drifts into one rate per element, in radians per minute, or
// per minute for the eccentricity.
void DeepSpace::initSecularRates(const ThirdBody& sun, const ThirdBody& moon, double emsq) {
    const double incl = epoch_.elements.inclinationRad;
    const bool nearEquatorial = incl < kEquatorialInclinationRad || incl > kPi - kEquatorialInclinationRad;

    const double ses = sun.s1 * kSunMeanMotion * sun.s5;
    const double sis = sun.s2 * kSunMeanMotion * (sun.z11 + sun.z13);
    const double sls = -kSunMeanMotion * sun.s3 * (sun.z1 + sun.z3 - 14.0 - 6.0 * emsq);
    const double sghs = sun.s4 * kSunMeanMotion * (sun.z31 + sun.z33 - 6.0);
    // At an inclination of 2 degrees the node terms are set to zero; at 5 degrees they are kept.
    double shs = nearEquatorial ? 0.0 : -kSunMeanMotion * sun.s2 * (sun.z21 + sun.z23);
    // With sin i exactly zero the numerator is zero as well, and the division would give NaN.
    if (sinI_ != 0.0) {
        shs /= sinI_;
    }
    // Takes the part of the node's motion that lies along the orbit, cos i times the node rate,
    // out of the perigee's rate. The Moon's share gets the same treatment below.
    const double sgs = sghs - cosI_ * shs;

    dedt_ = ses + moon.s1 * kMoonMeanMotion * moon.s5;
    didt_ = sis + moon.s2 * kMoonMeanMotion * (moon.z11 + moon.z13);
    dmdt_ = sls - kMoonMeanMotion * moon.s3 * (moon.z1 + moon.z3 - 14.0 - 6.0 * emsq);
    const double sghl = moon.s4 * kMoonMeanMotion * (moon.z31 + moon.z33 - 6.0);
    const double shll = nearEquatorial ? 0.0 : -kMoonMeanMotion * moon.s2 * (moon.z21 + moon.z23);
    domdt_ = sgs + sghl;
    dnodt_ = shs;
    if (sinI_ != 0.0) {
        domdt_ -= cosI_ / sinI_ * shll;
        dnodt_ += shll / sinI_;
    }
}

// Prepares the ten resonance coefficients for orbits of about 12 hours, each a product of a
// gravity coefficient, an inclination function and an eccentricity function, together with the
// starting angle and its rate.
void DeepSpace::initHalfDayResonance(double aonv) {
    const MeanElements& e = epoch_.elements;
    const double em = e.eccentricity;
    const double emsq = em * em;
    const double eoc = em * emsq;
    const double cosim = cosI_;
    const double sinim = sinI_;
    const double cosisq = cosim * cosim;

    // Eccentricity functions of the 12-hour resonant harmonics, fitted
    // separately below and above e = 0.65 (and 0.7, 0.715).
    const double g201 = -0.306 - (em - 0.64) * 0.440;
    double g211, g310, g322, g410, g422, g520, g521, g532, g533;
    // The fits change over at different eccentricities, so they cannot share one test. At e = 0.74
    // the upper fit is used throughout. At e = 0.68 the first five functions use the upper fit,
    // g520 the quadratic one, and g521, g532 and g533 the lower fit.
    if (em <= 0.65) {
        g211 = 3.616 - 13.2470 * em + 16.2900 * emsq;
        g310 = -19.302 + 117.3900 * em - 228.4190 * emsq + 156.5910 * eoc;
        g322 = -18.9068 + 109.7927 * em - 214.6334 * emsq + 146.5816 * eoc;
        g410 = -41.122 + 242.6940 * em - 471.0940 * emsq + 313.9530 * eoc;
        g422 = -146.407 + 841.8800 * em - 1629.014 * emsq + 1083.4350 * eoc;
        g520 = -532.114 + 3017.977 * em - 5740.032 * emsq + 3708.2760 * eoc;
    } else {
        g211 = -72.099 + 331.819 * em - 508.738 * emsq + 266.724 * eoc;
        g310 = -346.844 + 1582.851 * em - 2415.925 * emsq + 1246.113 * eoc;
        g322 = -342.585 + 1554.908 * em - 2366.899 * emsq + 1215.972 * eoc;
        g410 = -1052.797 + 4758.686 * em - 7193.992 * emsq + 3651.957 * eoc;
        g422 = -3581.690 + 16178.110 * em - 24462.770 * emsq + 12422.520 * eoc;
        if (em > 0.715) {
            g520 = -5149.66 + 29936.92 * em - 54087.36 * emsq + 31324.56 * eoc;
        } else {
            g520 = 1464.74 - 4664.75 * em + 3763.64 * emsq;
        }
    }
    if (em < 0.7) {
        g533 = -919.22770 + 4988.6100 * em - 9064.7700 * emsq + 5542.21 * eoc;
        g521 = -822.71072 + 4568.6173 * em - 8491.4146 * emsq + 5337.524 * eoc;
        g532 = -853.66600 + 4690.2500 * em - 8624.7700 * emsq + 5341.4 * eoc;
    } else {
        g533 = -37995.780 + 161616.52 * em - 229838.20 * emsq + 109377.94 * eoc;
        g521 = -51752.104 + 218913.95 * em - 309468.16 * emsq + 146349.42 * eoc;
        g532 = -40023.880 + 170470.89 * em - 242699.48 * emsq + 115605.82 * eoc;
    }

    // Inclination functions.
    const double sini2 = sinim * sinim;
    const double f220 = 0.75 * (1.0 + 2.0 * cosim + cosisq);
    const double f221 = 1.5 * sini2;
    const double f321 = 1.875 * sinim * (1.0 - 2.0 * cosim - 3.0 * cosisq);
    const double f322 = -1.875 * sinim * (1.0 + 2.0 * cosim - 3.0 * cosisq);
    const double f441 = 35.0 * sini2 * f220;
    const double f442 = 39.3750 * sini2 * sini2;
    const double f522 =
        9.84375 * sinim *
        (sini2 * (1.0 - 2.0 * cosim - 5.0 * cosisq) + 0.33333333 * (-2.0 + 4.0 * cosim + 6.0 * cosisq));
    const double f523 = sinim * (4.92187512 * sini2 * (-2.0 - 4.0 * cosim + 10.0 * cosisq) +
                                 6.56250012 * (1.0 + 2.0 * cosim - 3.0 * cosisq));
    const double f542 =
        29.53125 * sinim * (2.0 - 8.0 * cosim + cosisq * (-12.0 + 8.0 * cosim + 10.0 * cosisq));
    const double f543 =
        29.53125 * sinim * (-2.0 - 8.0 * cosim + cosisq * (12.0 + 8.0 * cosim - 10.0 * cosisq));

    const double nm = e.meanMotionRadPerMin;
    // temp1 starts at 3 n^2 / a^2 and gains one more factor 1/a for each higher degree, so the
    // multiplications have to stay between the groups: the last one uses 1/a to the fifth power.
    // The extra factor 2 on the kRoot44 and kRoot54 terms goes with the doubled longitude in
    // resonanceRates().
    double temp1 = 3.0 * nm * nm * aonv * aonv;
    double temp = temp1 * kRoot22;
    d2201_ = temp * f220 * g201;
    d2211_ = temp * f221 * g211;
    temp1 *= aonv;
    temp = temp1 * kRoot32;
    d3210_ = temp * f321 * g310;
    d3222_ = temp * f322 * g322;
    temp1 *= aonv;
    temp = 2.0 * temp1 * kRoot44;
    d4410_ = temp * f441 * g410;
    d4422_ = temp * f442 * g422;
    temp1 *= aonv;
    temp = temp1 * kRoot52;
    d5220_ = temp * f522 * g520;
    d5232_ = temp * f523 * g532;
    temp = 2.0 * temp1 * kRoot54;
    d5421_ = temp * f542 * g521;
    d5433_ = temp * f543 * g533;

    const double theta = std::fmod(epoch_.siderealTimeRad, kTwoPi);
    // The resonance angle is mean anomaly plus twice the node minus twice the sidereal angle.
    // addSecular() solves the same relation for the mean anomaly, so the two must agree.
    xlamo_ = std::fmod(e.meanAnomalyRad + e.nodeRad + e.nodeRad - theta - theta, kTwoPi);
    // The rate of the resonance angle without the mean motion, which resonanceRates() adds back in
    // its current, integrated value.
    xfact_ = epoch_.meanAnomalyRatePerMin + dmdt_ +
             2.0 * (epoch_.nodeRatePerMin + dnodt_ - kEarthRotationPerMin) - e.meanMotionRadPerMin;
}

// The counterpart for orbits of about one day, with three coefficients and the angle mean anomaly
// plus node plus perigee minus sidereal angle. For a geostationary orbit this angle hardly moves,
// so the small pulls add up instead of averaging out.
void DeepSpace::initOneDayResonance(double aonv, double emsq) {
    const MeanElements& e = epoch_.elements;
    const double cosim = cosI_;
    const double g200 = 1.0 + emsq * (-2.5 + 0.8125 * emsq);
    const double g310 = 1.0 + 2.0 * emsq;
    const double g300 = 1.0 + emsq * (-6.0 + 6.60937 * emsq);
    const double f220 = 0.75 * (1.0 + cosim) * (1.0 + cosim);
    const double f311 = 0.9375 * sinI_ * sinI_ * (1.0 + 3.0 * cosim) - 0.75 * (1.0 + cosim);
    const double f330 = 1.875 * (1.0 + cosim) * (1.0 + cosim) * (1.0 + cosim);
    const double nm = e.meanMotionRadPerMin;
    // The local del1 is the factor common to all three coefficients, 3 n^2 / a^2; the member del1_
    // is the finished first coefficient.
    const double del1 = 3.0 * nm * nm * aonv * aonv;
    del2_ = 2.0 * del1 * f220 * g200 * kQ22;
    del3_ = 3.0 * del1 * f330 * g300 * kQ33 * aonv;
    del1_ = del1 * f311 * g310 * kQ31 * aonv;

    const double theta = std::fmod(epoch_.siderealTimeRad, kTwoPi);
    xlamo_ = std::fmod(e.meanAnomalyRad + e.nodeRad + e.argumentOfPerigeeRad - theta, kTwoPi);
    xfact_ = epoch_.meanAnomalyRatePerMin + epoch_.argumentOfPerigeeRatePerMin + epoch_.nodeRatePerMin -
             kEarthRotationPerMin + dmdt_ + domdt_ + dnodt_ - e.meanMotionRadPerMin;
}

// Evaluates the state xli_, xni_ and atime_ and returns the rate of the mean motion (xndt), the
// rate of the longitude (xldot) and the second derivative of the mean motion (xnddt).
void DeepSpace::resonanceRates(double& xndt, double& xldot, double& xnddt) const {
    xldot = xni_ + xfact_;
    const double xli = xli_;
    if (resonance_ == Resonance::OneDay) {
        xndt = del1_ * std::sin(xli - kFasx2) + del2_ * std::sin(2.0 * (xli - kFasx4)) +
               del3_ * std::sin(3.0 * (xli - kFasx6));
        xnddt = del1_ * std::cos(xli - kFasx2) + 2.0 * del2_ * std::cos(2.0 * (xli - kFasx4)) +
                3.0 * del3_ * std::cos(3.0 * (xli - kFasx6));
    } else {
        // Perigee at the integrator's own time, not at the time asked for, so atime_ must be up to
        // date before the call.
        const double xomi =
            epoch_.elements.argumentOfPerigeeRad + epoch_.argumentOfPerigeeRatePerMin * atime_;
        const double x2omi = xomi + xomi;
        const double x2li = xli + xli;
        xndt = d2201_ * std::sin(x2omi + xli - kG22) + d2211_ * std::sin(xli - kG22) +
               d3210_ * std::sin(xomi + xli - kG32) + d3222_ * std::sin(-xomi + xli - kG32) +
               d4410_ * std::sin(x2omi + x2li - kG44) + d4422_ * std::sin(x2li - kG44) +
               d5220_ * std::sin(xomi + xli - kG52) + d5232_ * std::sin(-xomi + xli - kG52) +
               d5421_ * std::sin(xomi + x2li - kG54) + d5433_ * std::sin(-xomi + x2li - kG54);
        xnddt = d2201_ * std::cos(x2omi + xli - kG22) + d2211_ * std::cos(xli - kG22) +
                d3210_ * std::cos(xomi + xli - kG32) + d3222_ * std::cos(-xomi + xli - kG32) +
                d5220_ * std::cos(xomi + xli - kG52) + d5232_ * std::cos(-xomi + xli - kG52) +
                2.0 * (d4410_ * std::cos(x2omi + x2li - kG44) + d4422_ * std::cos(x2li - kG44) +
                       d5421_ * std::cos(xomi + x2li - kG54) + d5433_ * std::cos(-xomi + x2li - kG54));
    }
    // Chain rule: the cosine sums are derivatives with respect to the longitude, which is why the
    // doubled and tripled angles carry factors 2 and 3. Multiplying by the longitude's rate makes
    // them derivatives with respect to time.
    xnddt *= xldot;
}

// Adds the drifts after t minutes, negative t included. It returns false for a resonant orbit when
// t lies beyond the integration limit; the linear drifts have then already been added to m.
bool DeepSpace::addSecular(double t, MeanElements& m) {
    m.eccentricity += dedt_ * t;
    m.inclinationRad += didt_ * t;
    m.argumentOfPerigeeRad += domdt_ * t;
    m.nodeRad += dnodt_ * t;
    m.meanAnomalyRad += dmdt_ * t;
    if (resonance_ == Resonance::None) {
        return true;
    }
    // Written as a negated comparison so that a NaN time is refused too.
    if (!(std::fabs(t) <= kMaxIntegrationMin)) {
        return false;
    }

    // Restart from epoch unless t lies further out on the same side as the
    // last integration.
    if (atime_ == 0.0 || t * atime_ <= 0.0 || std::fabs(t) < std::fabs(atime_)) {
        // After a call for t = 2500 the state rests at 2160. A call for 2600 continues from there,
        // while one for 1000 or for a negative time begins again at epoch.
        atime_ = 0.0;
        xni_ = epoch_.elements.meanMotionRadPerMin;
        xli_ = xlamo_;
    }
    const double delt = t > 0.0 ? kStepMin : -kStepMin;
    double xndt = 0.0;
    double xldot = 0.0;
    double xnddt = 0.0;
    // The rates are not kept between calls, so they are evaluated again for the state the
    // integration starts from.
    resonanceRates(xndt, xldot, xnddt);
    // For t = 2000 the loop steps to 720 and 1440 and stops with 560 minutes left; for t = -2000
    // it does the same backwards.
    while (std::fabs(t - atime_) >= kStepMin) {
        xli_ += xldot * delt + xndt * kHalfStepSquared;
        xni_ += xndt * delt + xnddt * kHalfStepSquared;
        atime_ += delt;
        resonanceRates(xndt, xldot, xnddt);
    }
    // The remainder is bridged by a Taylor step whose result is not stored. The saved state thus
    // stays on multiples of 720 minutes, and continuing from it takes the same steps as starting
    // from epoch.
    const double ft = t - atime_;
    const double nm = xni_ + xndt * ft + xnddt * ft * ft * 0.5;
    const double xl = xli_ + xldot * ft + xndt * ft * ft * 0.5;
    const double theta = std::fmod(epoch_.siderealTimeRad + t * kEarthRotationPerMin, kTwoPi);
    if (resonance_ == Resonance::OneDay) {
        // Uses the node and perigee with their drifts already added above. The mean anomaly is
        // replaced, not increased; the drift dmdt_ is not lost, as xfact_ contains it.
        m.meanAnomalyRad = xl - m.nodeRad - m.argumentOfPerigeeRad + theta;
    } else {
        m.meanAnomalyRad = xl - 2.0 * m.nodeRad + 2.0 * theta;
    }
    m.meanMotionRadPerMin = nm;
    return true;
}

DeepSpace::PeriodicSums DeepSpace::periodicSums(const PeriodicTerms& terms, double zm,
                                                double bodyEccentricity) {
    // First-order step from the body's mean to its true anomaly. For the Moon at a mean anomaly of
    // 90 degrees it adds 2 * 0.0549, about 0.11 rad.
    const double zf = zm + 2.0 * bodyEccentricity * std::sin(zm);
    const double sinzf = std::sin(zf);
    // Equal to -cos(2 zf) / 4, and f3 to -sin(2 zf) / 4, so these terms repeat twice in each
    // revolution of the body.
    const double f2 = 0.5 * sinzf * sinzf - 0.25;
    const double f3 = -0.5 * sinzf * std::cos(zf);
    return PeriodicSums{terms.e2 * f2 + terms.e3 * f3, terms.i2 * f2 + terms.i3 * f3,
                        terms.l2 * f2 + terms.l3 * f3 + terms.l4 * sinzf,
                        terms.gh2 * f2 + terms.gh3 * f3 + terms.gh4 * sinzf, terms.h2 * f2 + terms.h3 * f3};
}

// Applies the swings at time t directly to m. It works from the epoch coefficients alone and
// leaves the integrator's state untouched.
void DeepSpace::addPeriodics(double t, MeanElements& m) const {
    const PeriodicSums sun = periodicSums(sun_, zmos_ + kSunMeanMotion * t, kSunEccentricity);
    const PeriodicSums moon = periodicSums(moon_, zmol_ + kMoonMeanMotion * t, kMoonEccentricity);
    const double pe = sun.eccentricity + moon.eccentricity;
    const double pinc = sun.inclination + moon.inclination;
    const double pl = sun.longitude + moon.longitude;
    double pgh = sun.perigee + moon.perigee;
    double ph = sun.node + moon.node;

    m.inclinationRad += pinc;
    m.eccentricity += pe;
    // Taken after the inclination has been changed, so the test and the divisions below work with
    // the perturbed value.
    const double sinip = std::sin(m.inclinationRad);
    const double cosip = std::cos(m.inclinationRad);
    // 0.2 rad is about 11.5 degrees. Up to here ph is the node's change times sin i, so it must be
    // divided before it can be added to the node.
    if (m.inclinationRad >= 0.2) {
        ph /= sinip;
        pgh -= cosip * ph;
        m.argumentOfPerigeeRad += pgh;
        m.nodeRad += ph;
        m.meanAnomalyRad += pl;
        return;
    }
    // Lyddane's form for low inclinations: perturb the node through the
    // components (sin i sin node, sin i cos node), which stay finite as
    // sin i goes to zero, and keep the mean longitude consistent.
    const double sinop = std::sin(m.nodeRad);
    const double cosop = std::cos(m.nodeRad);
    const double alfdp = sinip * sinop + (ph * cosop + pinc * cosip * sinop);
    const double betdp = sinip * cosop + (-ph * sinop + pinc * cosip * cosop);
    // Brings the node within one turn, so that it can be compared with the result of atan2().
    const double node = std::fmod(m.nodeRad, kTwoPi);
    const double xls =
        (m.meanAnomalyRad + m.argumentOfPerigeeRad + cosip * node) + (pl + pgh - pinc * node * sinip);
    double newNode = std::atan2(alfdp, betdp);
    // atan2() answers between -pi and pi. For a node of 6.20 and a result of -0.05 the gap exceeds
    // pi, so a full turn is added and the node moves smoothly to 6.23 instead of jumping.
    if (std::fabs(node - newNode) > kPi) {
        newNode += newNode < node ? kTwoPi : -kTwoPi;
    }
    m.nodeRad = newNode;
    m.meanAnomalyRad += pl;
    // The perigee takes what is left of the mean longitude, so it has to be computed last, from
    // the new node and mean anomaly.
    m.argumentOfPerigeeRad = xls - m.meanAnomalyRad - cosip * newNode;
}
