/*
 * Predicts a satellite's position and velocity with the SGP4 model and, for long periods, its
 * deep-space extension. init() must come first: it turns an element set into rates and
 * coefficients that do not depend on time. propagate() then applies them for a given number of
 * minutes from the epoch, adding secular drift, drag and periodic terms in that order, solving
 * Kepler's equation and rotating the result into space. Inside, lengths are in Earth radii, times
 * in minutes and angles in radians; only the final state is in km and km/s.
 */
#include "tracking/Sgp4.h"

#include "tracking/Angles.h"

#include "tracking/SiderealTime.h"

#include <cmath>

namespace {

using Angles::kPi;
using Angles::kRadPerDeg;
using Angles::kTwoPi;

constexpr double kMinutesPerDay = 1440.0;
// Orbits of 225 minutes or more feel the Sun, the Moon and resonance.
constexpr double kDeepSpacePeriodMin = 225.0;
// Guards against dividing by 1 + cos i for an inclination of 180 degrees.
constexpr double kSmallDivisor = 1.5e-12;

// a^(2/3) without pow: the cube root of a squared.
double twoThirdsPower(double a) {
    // For a = 8 this is the cube root of 64, which is 4. With a = xke / n it is Kepler's third
    // law, giving the semi-major axis for a mean motion n.
    return std::cbrt(a * a);
}

double cube(double a) {
    return a * a * a;
}

} // namespace

Sgp4::Perigee Sgp4::densityReference(double rp) const {
    // The density function's reference altitude s moves down for perigees
    // below 156 km, and stays at 20 km for perigees below 98 km.
    Perigee p{gravity_.sRadii, gravity_.q0MinusSToFourth};
    const double perigeeKm = (rp - 1.0) * gravity_.radiusKm;
    if (perigeeKm < 156.0) {
        // A perigee of 120 km gives s = 42 km. At 98 km the formula reaches 20 km, so the two
        // cases join without a jump.
        double sfour = perigeeKm < 98.0 ? 20.0 : perigeeKm - 78.0;
        const double q0MinusS = (120.0 - sfour) / gravity_.radiusKm;
        p.qzms24 = q0MinusS * q0MinusS * q0MinusS * q0MinusS;
        // From an altitude in km to a distance from the Earth's centre in radii, the unit of the
        // semi-major axis it is subtracted from.
        p.sfour = sfour / gravity_.radiusKm + 1.0;
    }
    return p;
}

Sgp4Error Sgp4::init(const ElementSet& set, const GravityModel& gravity) {
    // Stored before anything else because densityReference() and propagate() read the member, not
    // the parameter.
    gravity_ = gravity;
    const double j2 = gravity.j2;
    const double j3oj2 = gravity.j3 / gravity.j2;
    const double xke = gravity.xke;
    // About 0.004363, so 15.5 revolutions a day become about 0.0676 rad/min.
    const double radPerMinPerRevPerDay = kTwoPi / kMinutesPerDay;

    MeanElements& e = epochElements_;
    e.eccentricity = set.eccentricity;
    e.inclinationRad = set.inclinationDeg * kRadPerDeg;
    e.nodeRad = set.rightAscensionDeg * kRadPerDeg;
    e.argumentOfPerigeeRad = set.argumentOfPerigeeDeg * kRadPerDeg;
    e.meanAnomalyRad = set.meanAnomalyDeg * kRadPerDeg;
    bstar_ = set.bstar;

    // Recover the original mean motion and semi-major axis from the Kozai
    // mean motion of the element set.
    const double eccsq = e.eccentricity * e.eccentricity;
    const double omeosq = 1.0 - eccsq;
    const double rteosq = std::sqrt(omeosq);
    const double cosio = std::cos(e.inclinationRad);
    const double cosio2 = cosio * cosio;
    const double sinio = std::sin(e.inclinationRad);
    const double noKozai = set.meanMotionRevPerDay * radPerMinPerRevPerDay;
    // A first semi-major axis from the unconverted mean motion. The J2 correction del is computed
    // from it, used to improve the axis, and then computed again from the better value.
    const double ak = twoThirdsPower(xke / noKozai);
    const double d1 = 0.75 * j2 * (3.0 * cosio2 - 1.0) / (rteosq * omeosq);
    double del = d1 / (ak * ak);
    const double adel = ak * (1.0 - del * del - del * (1.0 / 3.0 + 134.0 * del * del / 81.0));
    del = d1 / (adel * adel);
    e.meanMotionRadPerMin = noKozai / (1.0 + del);
    const double no = e.meanMotionRadPerMin;
    const double ao = twoThirdsPower(xke / no);
    const double po = ao * omeosq;
    const double con42 = 1.0 - 5.0 * cosio2;
    // Equals 3 cos²i - 1, the form propagate() uses for a perturbed inclination: cos²i = 0.25
    // gives con42 = -0.25 and con41_ = -0.25.
    con41_ = -con42 - cosio2 - cosio2;
    const double posq = po * po;
    const double rp = ao * (1.0 - e.eccentricity);
    const double gsto = SiderealTime::greenwichMeanRad(set.epochJulianDate());

    // With a perigee below 220 km the higher powers of time in the drag series are left out, so
    // propagate() uses just the linear and quadratic ones.
    simpleDrag_ = rp < 220.0 / gravity.radiusKm + 1.0;
    const Perigee density = densityReference(rp);
    const double pinvsq = 1.0 / posq;
    const double tsi = 1.0 / (ao - density.sfour);
    eta_ = ao * e.eccentricity * tsi;
    const double etasq = eta_ * eta_;
    const double eeta = e.eccentricity * eta_;
    const double psisq = std::fabs(1.0 - etasq);
    const double coef = density.qzms24 * tsi * tsi * tsi * tsi;
    // The divisor is psisq to the power 3.5, written without pow.
    const double coef1 = coef / (psisq * psisq * psisq * std::sqrt(psisq));
    const double cc2 = coef1 * no *
                       (ao * (1.0 + 1.5 * etasq + eeta * (4.0 + etasq)) +
                        0.375 * j2 * tsi / psisq * con41_ * (8.0 + 3.0 * etasq * (8.0 + etasq)));
    cc1_ = bstar_ * cc2;
    // The term divides by the eccentricity, so it is dropped for nearly circular orbits. xmcof_
    // below has the same guard, since eeta also goes to zero there.
    const double cc3 =
        e.eccentricity > 1.0e-4 ? -2.0 * coef * tsi * j3oj2 * no * sinio / e.eccentricity : 0.0;
    x1mth2_ = 1.0 - cosio2;
    cc4_ = 2.0 * no * coef1 * ao * omeosq *
           (eta_ * (2.0 + 0.5 * etasq) + e.eccentricity * (0.5 + 2.0 * etasq) -
            j2 * tsi / (ao * psisq) *
                (-3.0 * con41_ * (1.0 - 2.0 * eeta + etasq * (1.5 - 0.5 * eeta)) +
                 0.75 * x1mth2_ * (2.0 * etasq - eeta * (1.0 + etasq)) *
                     std::cos(2.0 * e.argumentOfPerigeeRad)));
    cc5_ = 2.0 * coef1 * ao * omeosq * (1.0 + 2.75 * (etasq + eeta) + eeta * etasq);

    // Secular rates of the mean anomaly, perigee and node from J2 and J4.
    const double cosio4 = cosio2 * cosio2;
    const double temp1 = 1.5 * j2 * pinvsq * no;
    const double temp2 = 0.5 * temp1 * j2 * pinvsq;
    const double temp3 = -0.46875 * gravity.j4 * pinvsq * pinvsq * no;
    // The mean motion itself is part of this rate, whereas the rates of perigee and node hold just
    // the perturbations.
    mdot_ = no + 0.5 * temp1 * rteosq * con41_ +
            0.0625 * temp2 * rteosq * (13.0 - 78.0 * cosio2 + 137.0 * cosio4);
    argpdot_ = -0.5 * temp1 * con42 + 0.0625 * temp2 * (7.0 - 114.0 * cosio2 + 395.0 * cosio4) +
               temp3 * (3.0 - 36.0 * cosio2 + 49.0 * cosio4);
    const double xhdot1 = -temp1 * cosio;
    nodedot_ = xhdot1 + (0.5 * temp2 * (4.0 - 19.0 * cosio2) + 2.0 * temp3 * (3.0 - 7.0 * cosio2)) * cosio;
    omgcof_ = bstar_ * cc3 * std::cos(e.argumentOfPerigeeRad);
    xmcof_ = e.eccentricity > 1.0e-4 ? -2.0 / 3.0 * coef * bstar_ / eeta : 0.0;
    nodecf_ = 3.5 * omeosq * xhdot1 * cc1_;
    t2cof_ = 1.5 * cc1_;
    // At 180 degrees the cosine is -1 and the sum 0; the small constant then stands in as divisor.
    const double onePlusCos = std::fabs(cosio + 1.0) > kSmallDivisor ? 1.0 + cosio : kSmallDivisor;
    xlcof_ = -0.25 * j3oj2 * sinio * (3.0 + 5.0 * cosio) / onePlusCos;
    aycof_ = -0.5 * j3oj2 * sinio;
    // The values at epoch of two drag terms. propagate() subtracts them, so both corrections are
    // zero at t = 0.
    delmo_ = cube(1.0 + eta_ * std::cos(e.meanAnomalyRad));
    sinmao_ = std::sin(e.meanAnomalyRad);
    x7thm1_ = 7.0 * cosio2 - 1.0;

    // 225 minutes correspond to 6.4 revolutions a day; slower satellites, geostationary ones among
    // them, take the deep-space branch.
    deepSpace_ = kTwoPi / no >= kDeepSpacePeriodMin;
    if (deepSpace_) {
        // Set before the test below, so the higher drag terms are not computed for deep space;
        // propagate() skips them by the same flag.
        simpleDrag_ = true;
        deep_.init(DeepSpace::Epoch{set.epochDays1950(), e, mdot_, argpdot_, nodedot_, gsto, xke});
    }
    if (!simpleDrag_) {
        initDragTerms(ao, tsi, density.sfour);
    }
    Sgp4State atEpoch{};
    // A trial run at the epoch, whose result becomes that of init(). Elements that cannot be
    // propagated are reported here, and so is an orbit already below the surface at its epoch.
    return propagate(0.0, atEpoch);
}

// Coefficients for the second to fifth powers of time. Each builds on the ones before it and on
// cc1_, so the order of the lines matters and init() must have set cc1_.
void Sgp4::initDragTerms(double ao, double tsi, double sfour) {
    const double cc1sq = cc1_ * cc1_;
    d2_ = 4.0 * ao * tsi * cc1sq;
    const double temp = d2_ * tsi * cc1_ / 3.0;
    d3_ = (17.0 * ao + sfour) * temp;
    d4_ = 0.5 * temp * ao * tsi * (221.0 * ao + 31.0 * sfour) * cc1_;
    t3cof_ = d2_ + 2.0 * cc1sq;
    t4cof_ = 0.25 * (3.0 * d3_ + cc1_ * (12.0 * d2_ + 10.0 * cc1sq));
    t5cof_ = 0.2 * (3.0 * d4_ + 12.0 * cc1_ * d3_ + 6.0 * d2_ * d2_ + 15.0 * cc1sq * (2.0 * d2_ + cc1sq));
}

// t may be negative for times before the epoch. The state is written just at the very end, so an
// error return leaves it untouched, except for Decayed, which comes with a full state.
Sgp4Error Sgp4::propagate(double t, Sgp4State& state) {
    const double xke = gravity_.xke;
    const double j2 = gravity_.j2;
    const MeanElements& epoch = epochElements_;

    // Secular gravity and drag.
    const double xmdf = epoch.meanAnomalyRad + mdot_ * t;
    const double argpdf = epoch.argumentOfPerigeeRad + argpdot_ * t;
    const double nodedf = epoch.nodeRad + nodedot_ * t;
    const double t2 = t * t;
    // The values follow the order of the fields in MeanElements: eccentricity, inclination, node,
    // perigee, mean anomaly, mean motion.
    MeanElements m{epoch.eccentricity,       epoch.inclinationRad, nodedf + nodecf_ * t2, argpdf, xmdf,
                   epoch.meanMotionRadPerMin};
    // Drag enters in three ways: tempa scales the semi-major axis, tempe is taken from the
    // eccentricity, and templ advances the mean anomaly.
    double tempa = 1.0 - cc1_ * t;
    double tempe = bstar_ * cc4_ * t;
    double templ = t2cof_ * t2;
    if (!simpleDrag_) {
        const double delomg = omgcof_ * t;
        const double delm = xmcof_ * (cube(1.0 + eta_ * std::cos(xmdf)) - delmo_);
        const double temp = delomg + delm;
        // The same amount is added to the anomaly and taken from the perigee, so their sum does
        // not change. The sine for tempe below needs this shifted anomaly.
        m.meanAnomalyRad = xmdf + temp;
        m.argumentOfPerigeeRad = argpdf - temp;
        const double t3 = t2 * t;
        const double t4 = t3 * t;
        tempa = tempa - d2_ * t2 - d3_ * t3 - d4_ * t4;
        tempe = tempe + bstar_ * cc5_ * (std::sin(m.meanAnomalyRad) - sinmao_);
        templ = templ + t3cof_ * t3 + t4 * (t4cof_ + t * t5cof_);
    }
    // The deep-space part changes m in place, including the mean motion that the following lines
    // check and turn into the semi-major axis.
    if (deepSpace_ && !deep_.addSecular(t, m)) {
        return Sgp4Error::BeyondIntegrationSpan;
    }
    if (m.meanMotionRadPerMin <= 0.0) {
        return Sgp4Error::MeanMotion;
    }
    const double am = twoThirdsPower(xke / m.meanMotionRadPerMin) * tempa * tempa;
    // The inverse of the axis formula: am = 4 gives xke / 8. It is computed again because tempa
    // has changed the axis.
    const double nm = xke / (am * std::sqrt(am));
    m.eccentricity -= tempe;
    // A slightly negative eccentricity, down to -0.001, is accepted and raised to the small
    // minimum below; an axis under 0.95 Earth radii is not.
    if (m.eccentricity >= 1.0 || m.eccentricity < -0.001 || am < 0.95) {
        return Sgp4Error::MeanElements;
    }
    if (m.eccentricity < 1.0e-6) {
        m.eccentricity = 1.0e-6;
    }
    m.meanAnomalyRad += epoch.meanMotionRadPerMin * templ;
    // The sum is taken before the angles are wrapped, and the anomaly is then rebuilt from it, so
    // that the three angles still add up to the same longitude apart from whole turns.
    const double xlm = m.meanAnomalyRad + m.argumentOfPerigeeRad + m.nodeRad;
    m.nodeRad = std::fmod(m.nodeRad, kTwoPi);
    m.argumentOfPerigeeRad = std::fmod(m.argumentOfPerigeeRad, kTwoPi);
    m.meanAnomalyRad = std::fmod(std::fmod(xlm, kTwoPi) - m.argumentOfPerigeeRad - m.nodeRad, kTwoPi);

    // Lunar-solar periodics, and the long-period J3 coefficients for the
    // perturbed inclination.
    double xlcof = xlcof_;
    // Local copies, because the deep-space periodics change the inclination with time while the
    // members must keep their epoch values for the next call.
    double aycof = aycof_;
    double con41 = con41_;
    double x1mth2 = x1mth2_;
    double x7thm1 = x7thm1_;
    if (deepSpace_) {
        deep_.addPeriodics(t, m);
        // An inclination of -0.01 becomes 0.01 with the node turned half a circle. The perigee
        // turns back by the same angle, so the orbit and the sum of the angles stay the same.
        if (m.inclinationRad < 0.0) {
            m.inclinationRad = -m.inclinationRad;
            m.nodeRad += kPi;
            m.argumentOfPerigeeRad -= kPi;
        }
        if (m.eccentricity < 0.0 || m.eccentricity > 1.0) {
            return Sgp4Error::PerturbedEccentricity;
        }
        const double j3oj2 = gravity_.j3 / j2;
        const double sinip = std::sin(m.inclinationRad);
        const double cosip = std::cos(m.inclinationRad);
        // The formulas of init() again, now with the perturbed inclination.
        aycof = -0.5 * j3oj2 * sinip;
        const double onePlusCos = std::fabs(cosip + 1.0) > kSmallDivisor ? 1.0 + cosip : kSmallDivisor;
        xlcof = -0.25 * j3oj2 * sinip * (3.0 + 5.0 * cosip) / onePlusCos;
        const double cosisq = cosip * cosip;
        con41 = 3.0 * cosisq - 1.0;
        x1mth2 = 1.0 - cosisq;
        x7thm1 = 7.0 * cosisq - 1.0;
    }
    const double ep = m.eccentricity;
    const double argpp = m.argumentOfPerigeeRad;
    const double nodep = m.nodeRad;
    // Working with e cos ω and e sin ω instead of e and ω keeps the solution steady for nearly
    // circular orbits, where the perigee is poorly defined.
    const double axnl = ep * std::cos(argpp);
    double temp = 1.0 / (am * (1.0 - ep * ep));
    const double aynl = ep * std::sin(argpp) + temp * aycof;
    const double xl = m.meanAnomalyRad + argpp + nodep + temp * xlcof * axnl;

    // Kepler's equation in the equinoctial variables, Newton steps limited
    // to 0.95 rad.
    const double u = std::fmod(xl - nodep, kTwoPi);
    double eo1 = u;
    double sineo1 = 0.0;
    double coseo1 = 0.0;
    // Just a value large enough to enter the loop. It ends once a step falls below 1e-12, or after
    // ten steps.
    double tem5 = 9999.9;
    for (int ktr = 1; std::fabs(tem5) >= 1.0e-12 && ktr <= 10; ++ktr) {
        sineo1 = std::sin(eo1);
        coseo1 = std::cos(eo1);
        tem5 = 1.0 - coseo1 * axnl - sineo1 * aynl;
        tem5 = (u - aynl * coseo1 + axnl * sineo1 - eo1) / tem5;
        // The limit keeps a poor first guess at high eccentricity from overshooting: a step of 2.3
        // becomes 0.95.
        if (std::fabs(tem5) >= 0.95) {
            tem5 = tem5 > 0.0 ? 0.95 : -0.95;
        }
        eo1 += tem5;
    }

    // Short-period periodics.
    const double ecose = axnl * coseo1 + aynl * sineo1;
    const double esine = axnl * sineo1 - aynl * coseo1;
    const double el2 = axnl * axnl + aynl * aynl;
    const double pl = am * (1.0 - el2);
    // Negative once the squared eccentricity el2 exceeds 1. Tested here because both pl and 1 -
    // el2 go under a square root below.
    if (pl < 0.0) {
        return Sgp4Error::SemiLatusRectum;
    }
    const double rl = am * (1.0 - ecose);
    const double rdotl = std::sqrt(am) * esine / rl;
    const double rvdotl = std::sqrt(pl) / rl;
    const double betal = std::sqrt(1.0 - el2);
    temp = esine / (1.0 + betal);
    const double sinu = am / rl * (sineo1 - aynl - axnl * temp);
    const double cosu = am / rl * (coseo1 - axnl + aynl * temp);
    // atan2 takes sine and cosine together and so finds the right quadrant over the whole circle.
    double su = std::atan2(sinu, cosu);
    // Double-angle values of the uncorrected angle. They are taken before su is changed below, and
    // the corrections to radius, node, inclination and speeds all use them.
    const double sin2u = (cosu + cosu) * sinu;
    const double cos2u = 1.0 - 2.0 * sinu * sinu;
    temp = 1.0 / pl;
    const double temp1 = 0.5 * j2 * temp;
    const double temp2 = temp1 * temp;

    const double sinip = std::sin(m.inclinationRad);
    const double cosip = std::cos(m.inclinationRad);
    const double mrt = rl * (1.0 - 1.5 * temp2 * betal * con41) + 0.5 * temp1 * x1mth2 * cos2u;
    su -= 0.25 * temp2 * x7thm1 * sin2u;
    const double xnode = nodep + 1.5 * temp2 * cosip * sin2u;
    const double xinc = m.inclinationRad + 1.5 * temp2 * cosip * sinip * cos2u;
    const double mvt = rdotl - nm * temp1 * x1mth2 * sin2u / xke;
    const double rvdot = rvdotl + nm * temp1 * (x1mth2 * cos2u + 1.5 * con41) / xke;

    // Orientation vectors: u towards the satellite, v along its motion.
    const double sinsu = std::sin(su);
    const double cossu = std::cos(su);
    const double snod = std::sin(xnode);
    const double cnod = std::cos(xnode);
    const double sini = std::sin(xinc);
    const double cosi = std::cos(xinc);
    // The two vectors come from turning the in-plane angle su by the inclination and then by the
    // node. They are perpendicular and of unit length, so mrt alone sets the distance.
    const double xmx = -snod * cosi;
    const double xmy = cnod * cosi;
    const double ux[3] = {xmx * sinsu + cnod * cossu, xmy * sinsu + snod * cossu, sini * sinsu};
    const double vx[3] = {xmx * cossu - cnod * sinsu, xmy * cossu - snod * sinsu, sini * cossu};
    // xke counts per minute, hence the 60. With the usual constants for the Earth one unit is
    // about 7.9 km/s.
    const double kmPerSPerUnit = gravity_.radiusKm * xke / 60.0;
    for (int i = 0; i < 3; ++i) {
        state.positionKm[i] = mrt * ux[i] * gravity_.radiusKm;
        state.velocityKmPerS[i] = (mvt * ux[i] + rvdot * vx[i]) * kmPerSPerUnit;
    }
    // A radius below 1 lies under the Earth's equatorial radius. The state is already filled in,
    // so the caller may still use it.
    return mrt < 1.0 ? Sgp4Error::Decayed : Sgp4Error::None;
}
