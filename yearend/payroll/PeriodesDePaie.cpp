// The calendar of a payroll dossier (see PeriodesDePaie.h).
#include "yearend/payroll/PeriodesDePaie.h"

#include <algorithm>

#include "data/KELBdd.h"
#include "data/KELListesDonnees.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFichier.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"
#include "yearend/payroll/DataModuleBDDPaie.h"
#include "yearend/payroll/OutilsPaie.h"

namespace kel {

namespace {

const KELValSQL& LitteralJet() { return KELValSQLJet::Instance(); }

int32_t AnneeDe(TDateTime D) {
  int a = 0, m = 0, j = 0;
  DecodeDate(D, a, m, j);
  return a;
}
int32_t MoisDeLaDate(TDateTime D) {
  int a = 0, m = 0, j = 0;
  DecodeDate(D, a, m, j);
  return m;
}

bool PaieOuverte() { return DataModuleBDDPaie().DatabaseD_PAIE().Connected(); }

// The connected base of the year (the open one, N-1 .. N-4, N+1), else null.
TKELDataBase* BaseConnecteeAnnee(int32_t Annee) {
  // 0 while no payroll is open, hence the c != 0 tests: without them a small Annee could be taken
  // for a neighbour of year 0. With 2019 open, 2020 gives the N+1 base and 2015 to 2018 give N-4
  // to N-1 (2016 asks for 3). Another year leaves base null.
  const int32_t c = TPeriodesDePaie::MillesimeEnCours();
  TDataModuleBDDPaie& paie = DataModuleBDDPaie();
  TKELDataBase* base = nullptr;
  if (Annee == c) base = &paie.DatabaseD_PAIE();
  else if (c != 0 && Annee == c + 1) base = &paie.DatabaseD_PAIE_NP1();
  else if (c != 0 && Annee >= c - 4 && Annee < c) base = &paie.ObtenirDataBaseNM(c - Annee);
  // A base that is known but not connected counts as absent, so callers have a single case to
  // handle.
  return base != nullptr && base->Connected() ? base : nullptr;
}

// A setting of the parameter table of the year, as text ("" when not available).
std::string ParametreAnnee(int32_t Annee, const std::string& Champ) {
  const int32_t c = TPeriodesDePaie::MillesimeEnCours();
  TKELDataBase* base = BaseConnecteeAnnee(Annee);
  // The year after the open one answers with the open year's settings while its base is not there.
  if (base == nullptr && c != 0 && Annee == c + 1) base = BaseConnecteeAnnee(c);
  if (base == nullptr) return std::string();
  try {
    auto q = KELBdd::CreerRequete(*base, Format("SELECT %s FROM %s ", Champ, NomTableParametre(base->DatabaseName())));
    // An empty table gives "" as well, so a caller cannot tell a missing row from a missing base
    // or column; BooleenAnnee reads them all as false.
    return q->Eof() ? std::string() : q->FieldByName(Champ).AsString();
  } catch (const std::exception&) {
    // Another year's base of an older layout: no such setting.
    return std::string();
  }
}

bool BooleenAnnee(int32_t Annee, const std::string& Champ) {
  const std::string v = UpperCase(Trim(ParametreAnnee(Annee, Champ)));
  // Anything but empty, "0", "FALSE" and "FAUX" is true, so "1", "-1" and "True" are all accepted
  // however the column's type is rendered as text.
  return !v.empty() && v != "0" && v != "FALSE" && v != "FAUX";
}

// Zero or a negative year means the open one, and the result is still 0 when no payroll is open.
int32_t AnneeOuEnCours(int32_t Millesime) { return Millesime <= 0 ? TPeriodesDePaie::MillesimeEnCours() : Millesime; }

TPeriode Du(int32_t a1, int32_t m1, int32_t j1, int32_t a2, int32_t m2, int32_t j2) {
  return TPeriode{EncodeDate(a1, m1, j1), EncodeDate(a2, m2, j2)};
}

}  // namespace

// ---- Routines on the open payroll year ------------------------------------------------------------------

bool PaieDecaleeEnCours(bool Fiscal) {
  if (!PaieOuverte()) return false;
  const int32_t c = MillesimePaie();
  // The fiscal setting is read apart only from 2017 on; for an earlier year both views answer with
  // PAR_PAIE_DECAL.
  return BooleenAnnee(c, Fiscal && c >= 2017 ? "PAR_PAIE_DECAL_FISCAL" : "PAR_PAIE_DECAL");
}

int32_t PeriodePaieDate(TDateTime D) { return PeriodeDuMois(MoisDeLaDate(D), PaieDecaleeEnCours(false)); }

// Goes with PeriodePaieDate: in a shifted payroll 15/12/2018 is period 1 of 2019, and unshifted it
// is period 12 of 2018. The shift applied is the open year's, whatever the year of D.
int32_t MillesimePaieDate(TDateTime D) {
  return AnneeDe(D) + (PaieDecaleeEnCours(false) && MoisDeLaDate(D) == 12 ? 1 : 0);
}

TKELDataBase& BaseMillesimePaie(int32_t Millesime, bool AutoriserSuivant) {
  const int32_t n = MillesimePaie();
  TDataModuleBDDPaie& paie = DataModuleBDDPaie();
  if (Millesime == n) return paie.DatabaseD_PAIE();
  // With 2019 open, 2015 to 2018 are accepted, and 2020 only with AutoriserSuivant. The base is
  // returned without checking that it is connected.
  if (Millesime >= n - 4 && Millesime <= n + 1 && (AutoriserSuivant || Millesime <= n))
    return Millesime == n + 1 ? paie.DatabaseD_PAIE_NP1() : paie.ObtenirDataBaseNM(n - Millesime);
  throw EGestion("Afin de visualiser les variables sur ce millésime, veuillez tout d’abord fermer le dossier puis "
                 "quitter Paylora. Ensuite relancer l’application puis ouvrir le millésime souhaité depuis la liste "
                 "des dossiers.");
}

std::string NomBaseMillesimePaie(int32_t Millesime, bool AutoriserSuivant) {
  return BaseMillesimePaie(Millesime, AutoriserSuivant).DatabaseName();
}

std::string RemplacerMarqueDOS(const std::string& Code) { return Code == "#DOS" ? CodeDossierEnCours() : Code; }

std::string FiltreEtablissements(const std::string& EtaDeb, const std::string& EtaFin, const std::string& Prefixe) {
  std::string deb = Trim(EtaDeb), fin = Trim(EtaFin);
  if (!deb.empty()) deb = RemplacerMarqueDOS(deb);
  // An empty end becomes "zzzz", which sorts after codes made of digits and unaccented letters, so
  // the range is open upwards.
  fin = fin.empty() ? std::string("zzzz") : RemplacerMarqueDOS(fin);
  const std::string colonne = Prefixe.empty() ? std::string("ETA_CODE") : Prefixe + ".ETA_CODE";
  std::string condition = Format("((%s >= %s) AND (%s <= %s))", colonne, LitteralJet().Texte(deb), colonne,
                                 LitteralJet().Texte(fin));
  const std::string dossier = CodeDossierEnCours();
  // Rows of the dossier's own establishment may carry the marker "#DOS" instead of its code, and
  // the marker sorts outside a range of ordinary codes. They are added when the dossier's code
  // lies within the bounds: for "0010" to "0020" and dossier "0015", "#DOS" rows are kept too.
  if (dossier >= deb && dossier <= fin)
    condition = Format("(%s OR (%s = %s))", condition, colonne, LitteralJet().Texte("#DOS"));
  return "(" + condition + ") ";
}

std::string FichierBasePaieMillesime(const std::string& DosCode, int32_t& Annee) {
  const std::string dossier = DosCode.empty() ? CodeDossierEnCours() : DosCode;
  Annee = 0;
  if (FinExercice() == 0 || DebutExercice() == 0) return std::string();
  // The latest year comes first: for an exercise from 01/07/2018 to 30/06/2019, the 2019 file is
  // preferred and the 2018 one is the fallback. Annee stays 0 when neither exists.
  for (int32_t a = AnneeDe(FinExercice()); a >= AnneeDe(DebutExercice()); --a) {
    const std::string fichier = FichierPaieDossier(dossier, a);
    if (KELFichier::Existe(fichier)) {
      Annee = a;
      return fichier;
    }
  }
  return std::string();
}

std::string FichierBasePaie(const std::string& DosCode) {
  int32_t annee = 0;
  return FichierBasePaieMillesime(DosCode, annee);
}

// ---- TPeriodesDePaie ----------------------------------------------------------------------------------------

int32_t TPeriodesDePaie::MillesimeEnCours() { return PaieOuverte() ? MillesimePaie() : 0; }

bool TPeriodesDePaie::PaieDecalee(int32_t Millesime) { return BooleenAnnee(AnneeOuEnCours(Millesime), "PAR_PAIE_DECAL"); }

bool TPeriodesDePaie::PaieDecaleeFiscale(int32_t Millesime) {
  const int32_t a = AnneeOuEnCours(Millesime);
  // True only when the fiscal view alone is shifted, so it never holds together with PaieDecalee
  // for the same year.
  return !BooleenAnnee(a, "PAR_PAIE_DECAL") && BooleenAnnee(a, "PAR_PAIE_DECAL_FISCAL");
}

// Classes a year by its own settings and those of the year before: shifted now, or unshifted after
// a shifted year (an "Abandon" value). A previous year whose base is not connected normally reads
// as unshifted, so the answer depends on which bases are open. AnneeSociale and AnneeFiscale take
// their bounds from this result.
TTypePaieDecalee TPeriodesDePaie::TypePaieDecalee(int32_t Millesime) {
  const int32_t a = AnneeOuEnCours(Millesime);
  if (PaieDecalee(a)) return TTypePaieDecalee::tpdTout;
  // 2017 is the year the fiscal view's shift came in: without the 2016 base, how the year was left is read
  // from the 2017 settings alone.
  const bool sans2016 = a == 2017 && BaseConnecteeAnnee(2016) == nullptr;
  if (PaieDecaleeFiscale(a)) {
    if (PaieDecalee(a - 1) || sans2016) return TTypePaieDecalee::tpdAbandonSocial;
    return TTypePaieDecalee::tpdFiscal;
  }
  // Here neither view is shifted any more. With 2018 shifted and 2019 not, 2019 is tpdAbandonTous;
  // if 2018 was shifted for the fiscal view alone, the last line gives tpdAbandonFiscal.
  if (PaieDecalee(a - 1)) return TTypePaieDecalee::tpdAbandonTous;
  if (sans2016 && ParametreAnnee(a, "PAR_DECALAGE_PAIE") == "04") return TTypePaieDecalee::tpdAbandonTous;
  return PaieDecaleeFiscale(a - 1) ? TTypePaieDecalee::tpdAbandonFiscal : TTypePaieDecalee::tpdAucun;
}

TPeriode TPeriodesDePaie::AnneeSociale(int32_t Periode, int32_t Millesime) {
  (void)Periode;
  const int32_t a = AnneeOuEnCours(Millesime);
  switch (TypePaieDecalee(a)) {
    case TTypePaieDecalee::tpdTout: return Du(a - 1, 12, 1, a, 11, 30);
    case TTypePaieDecalee::tpdAbandonTous:
    // The year that leaves the shift still starts in the previous December but runs to its own 31
    // December, 13 months in all: 01/12/2018 to 31/12/2019. Otherwise December 2019 would belong
    // to no year.
    case TTypePaieDecalee::tpdAbandonSocial: return Du(a - 1, 12, 1, a, 12, 31);
    default: return Du(a, 1, 1, a, 12, 31);
  }
}

TPeriode TPeriodesDePaie::AnneeFiscale(int32_t Periode, int32_t Millesime) {
  const int32_t a = AnneeOuEnCours(Millesime);
  switch (TypePaieDecalee(a)) {
    case TTypePaieDecalee::tpdTout: return Du(a - 1, 12, 1, a, 11, 30);
    case TTypePaieDecalee::tpdAbandonTous:
    case TTypePaieDecalee::tpdAbandonFiscal: return Du(a - 1, 12, 1, a, 12, 31);
    case TTypePaieDecalee::tpdAbandonSocial:
    case TTypePaieDecalee::tpdFiscal: {
      // In these two cases the periods themselves are unshifted, so period 12 is December and
      // already opens the next fiscal year. For 2019, period 11 gives 01/12/2018 to 30/11/2019 and
      // period 12 starts on 01/12/2019.
      if (Periode < 12) return Du(a - 1, 12, 1, a, 11, 30);
      // The next year's type decides where that fiscal year ends: 31/12/2020 if 2020 gives up the
      // fiscal shift, else 30/11/2020. While the base after the open year is absent,
      // ParametreAnnee answers with the open year's settings, so the shift is taken to go on.
      const TTypePaieDecalee suivante = TypePaieDecalee(a + 1);
      if (suivante == TTypePaieDecalee::tpdAbandonTous || suivante == TTypePaieDecalee::tpdAbandonFiscal)
        return Du(a, 12, 1, a + 1, 12, 31);
      return Du(a, 12, 1, a + 1, 11, 30);
    }
    default: return Du(a, 1, 1, a, 12, 31);
  }
}

void TPeriodesDePaie::PeriodeMillesimeToMoisAnnee(int32_t Periode, int32_t Millesime, int32_t& Mois, int32_t& AnneeMois) {
  AnneeMoisPeriode(Periode, Millesime, PaieDecalee(Millesime), AnneeMois, Mois);
}

TPeriode TPeriodesDePaie::PeriodeToBornes(int32_t Periode, int32_t Millesime) {
  // Resolved first, because DatesPeriode needs the real year and not the 0 that stands for the
  // open one. For a shifted 2019, period 1 runs from 01/12/2018 to 31/12/2018.
  const int32_t a = AnneeOuEnCours(Millesime);
  TPeriode p;
  DatesPeriode(Periode, a, PaieDecalee(a), p.Deb, p.Fin);
  return p;
}

int32_t TPeriodesDePaie::DateToPeriode(TDateTime D) { return PeriodeDuMois(MoisDeLaDate(D), PaieDecalee()); }

int32_t TPeriodesDePaie::DateToMillesime(TDateTime D) {
  // Must use the same shift as DateToPeriode, since the two results are read as a pair: a December
  // date moved to period 1 also has to move to the next year.
  return AnneeDe(D) + (PaieDecalee() && MoisDeLaDate(D) == 12 ? 1 : 0);
}

}  // namespace kel
