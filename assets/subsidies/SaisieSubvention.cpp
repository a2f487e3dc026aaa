// The rules of the investment-subsidy card (see SaisieSubvention.h).
#include "assets/subsidies/SaisieSubvention.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "assets/engine/U_UtilsImmo.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/TableMemBalArc.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELDateHeure.h"
#include "foundation/KELFormater.h"

namespace kel {

namespace {

// These functions hold the decisions of the subsidy card and leave the display to it: they take
// plain values, query the databases where needed and return a value, a message or an index. The
// account roots are loaded once into a TRacinesSubvention, which the hint, check and message
// functions then share. The card fills a TRepriseImmo from the asset, derives the end of release,
// checks the whole entry before saving and finally compares two TValeursEtalement to know whether
// the plan is stale. A text test with an empty prefix fails here, so an empty root matches no
// account.
bool CommencePar(const std::string& Texte, const std::string& Debut) {
  return !Debut.empty() && Texte.compare(0, Debut.size(), Debut) == 0;
}

// Indexed like Racines. The card's account picker holds the same values itself, so a change here
// must be made there too.
const char* const AutresRacines[3] = {"19", "19", "789"};

}  // namespace

// Root 0 keeps its default "131", since the settings row supplies the other two alone. Without a
// row these stay empty and the dossier's settings are left untouched.
TRacinesSubvention ChargerRacinesComptes() {
  TRacinesSubvention r;
  const std::string plan = Trim(PlanReferenceDossier());
  r.Association = plan == "AES" || plan == "ASS" || plan == "CE";
  const bool npc = DossierSousNPC();
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_C_REVISION", "SELECT SPC_SUB_INSCRITE, SPC_QUOTE_PART FROM SUB_PARAM_COMPTE WHERE SPC_UTIL_NPC = :NPC", false);
  q->ParamByName("NPC").SetAsBoolean(npc);
  q->Open();
  if (q->IsEmpty()) return r;
  r.Racines[1] = Trim(q->FieldByName("SPC_SUB_INSCRITE").AsString());
  r.Racines[2] = Trim(q->FieldByName("SPC_QUOTE_PART").AsString());
  if (r.Association) return r;
  // The association roots do not hold for another dossier: its own settings are mended, and so are the roots
  // its accounts are checked against.
  const bool capitaux = CommencePar(r.Racines[1], "19"), produit = CommencePar(r.Racines[2], "789");
  // Also guards the SQL below, which would otherwise have an empty SET list.
  if (!capitaux && !produit) return r;
  if (capitaux) r.Racines[1] = "139";
  if (produit) r.Racines[2] = npc ? "747" : "777";
  // The text names just the columns to mend, and each parameter is bound under the same condition
  // that put it there. With both roots to mend it reads "SPC_SUB_INSCRITE = :INSCRITE,
  // SPC_QUOTE_PART = :QUOTE".
  std::string sql = "UPDATE SUB_PARAM_COMPTE SET ";
  if (capitaux) sql += "SPC_SUB_INSCRITE = :INSCRITE";
  if (produit) sql += std::string(capitaux ? ", " : "") + "SPC_QUOTE_PART = :QUOTE";
  std::unique_ptr<TKELQuery> u = KELBdd::CreerRequete("DB_D_REVISION", sql, false);
  if (capitaux) u->ParamByName("INSCRITE").SetAsString(r.Racines[1]);
  if (produit) u->ParamByName("QUOTE").SetAsString(r.Racines[2]);
  u->ExecSQL();
  return r;
}

std::string IndiceCompteSubvention(const TRacinesSubvention& R, int Indice) {
  static const char* const Libelles[3] = {"Compte subvention (", "Compte capitaux (", "Compte produit ("};
  // An index outside 0 to 2 is brought to the nearest end, so the -1 of VerifierRacinesComptes
  // would read as the subsidy account: test it before asking for a text.
  const size_t i = static_cast<size_t>(std::clamp(Indice, 0, 2));
  return Libelles[i] + R.Racines[i] + (R.Association ? std::string(" ou ") + AutresRacines[i] : std::string()) + ")";
}

std::string InfoRacineCompteSubvention(const TRacinesSubvention& R, int Indice) {
  static const char* const Libelles[3] = {"Compte subvention racine ", "Compte capitaux racine ",
                                          "Compte produit racine "};
  const size_t i = static_cast<size_t>(std::clamp(Indice, 0, 2));
  return Libelles[i] + R.Racines[i] + (R.Association ? std::string(" ou ") + AutresRacines[i] : std::string());
}

// With roots 131, 139 and 777 and no association, the accounts 131000, 139100 and 707000 give 2,
// the income account.
int VerifierRacinesComptes(const TRacinesSubvention& R, const std::array<std::string, 3>& Comptes) {
  for (size_t i = 0; i < 3; ++i) {
    const std::string c = Trim(Comptes[i]);
    if (CommencePar(c, R.Racines[i])) continue;
    if (R.Association && CommencePar(c, AutresRacines[i])) continue;
    return static_cast<int>(i);
  }
  return -1;
}

std::string MessageRacineInvalide(const TRacinesSubvention& R, int Indice) {
  return IndiceCompteSubvention(R, Indice) + ". Racine de compte invalide !";
}

// The order of the tests decides which message appears when several data are missing. DejaControle
// is read and written: the caller keeps it between two attempts on the same record.
std::string ControlerSaisieSubvention(const TSaisieSubvention& S, bool Detenue, bool& DejaControle, std::string& Champ) {
  auto manque = [&Champ](const char* C, const std::string& Message) {
    Champ = C;
    return Message;
  };
  if (Trim(S.Code).empty()) return manque("SUB_CODE", "La saisie d'un numéro de subvention est obligatoire !");
  if (Trim(S.Comptes[0]).empty()) return manque("CPT_SUBVENTION", "La saisie d'un compte de subvention est obligatoire !");
  if (Trim(S.Comptes[1]).empty()) return manque("CPT_CAPITAUX", "La saisie d'un compte de capitaux est obligatoire !");
  if (Trim(S.Comptes[2]).empty()) return manque("CPT_PRODUIT", "La saisie d'un compte de produit est obligatoire !");
  if (S.Montant <= Currency()) return manque("SUB_MONTANT", "Le montant de la subvention doit être supérieur à zéro !");
  if (Trim(S.ImNum).empty()) return manque("IM_NUM", "La subvention doit être liée à une immobilisation !");
  if (S.DebutReprise == 0) return manque("SUB_DATE_DEB_REPRISE", "Il faut saisir une date de début de reprise !");
  // A field that cannot be read counts as zero, so one usable number in either field is enough.
  int32_t a = 0, m = 0;
  if (!TryStrToInt(Trim(S.Annees), a)) a = 0;
  if (!TryStrToInt(Trim(S.Mois), m)) m = 0;
  if (a == 0 && m == 0) return manque("ANNEES", "La durée doit être supérieure à zéro !");
  // The flag is raised before the refusal, so the first save stops here and a second one passes. A
  // date of 0 means no end of release and is not compared.
  if (S.FinReprise != 0 && S.FinReprise < DebutExercice() && Detenue && !DejaControle) {
    DejaControle = true;
    return manque("SUB_DATE_DEB_REPRISE", "La date de fin de reprise est sur un exercice antérieur !");
  }
  Champ.clear();
  // The card sets rate and coefficient to zero for a leased asset, so the tests below would refuse
  // it.
  if (S.CreditBail) return {};
  const std::string tx = "\r\nAppuyer sur le bouton \"Tx\" pour le calculer";
  if (S.Taux <= Currency()) return manque("SUB_TAUX", "Le taux doit être supérieur à zéro !" + tx);
  if (Trim(S.Mode) == "D" && S.Coeff <= Currency())
    return manque("SUB_COEFF", "Le coefficient doit être supérieur à zéro !" + tx);
  return {};
}

TDateTime FinRepriseSubvention(TDateTime Debut, const std::string& Annees, const std::string& Mois, bool Detenue,
                               TDateTime DerniereCession) {
  // The disposal date wins even when the start or the duration is missing. An asset no longer held
  // but without a disposal date falls through to the duration.
  if (!Detenue && DerniereCession != 0) return std::floor(DerniereCession);
  int32_t a = 0, m = 0;
  if (Debut == 0 || Trim(Annees).empty() || Trim(Mois).empty() || !TryStrToInt(Trim(Annees), a) ||
      !TryStrToInt(Trim(Mois), m))
    return 0;
  const TDateTime d = std::floor(Debut);
  // From 1 March 2024, 4 years and 0 months lead to 1 March 2028, less one day: 29 February 2028.
  // A zero duration would give the day before the start, which the maximum brings back to the
  // start.
  return std::max(d, KELDateHeure::DatePlusNJour(KELDateHeure::DatePlusNMois(d, 12 * a + m), -1));
}

TDateTime DerniereCessionImmo(const std::string& ImNum) {
  // The rows in date order rather than an aggregate, whose type not every engine keeps for a date.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_IMMO", "SELECT CE_DATE FROM CESSION WHERE IM_NUM = :NUM AND CE_DATE IS NOT NULL ORDER BY CE_DATE DESC", false);
  q->ParamByName("NUM").SetAsString(ImNum);
  q->Open();
  return q->IsEmpty() ? 0 : std::floor(q->FieldByName("CE_DATE").AsDateTime());
}

bool ImmoDetenue(const std::string& ImNum) { return QuantiteRestante(ImNum) > Currency(); }

bool ReprendreImmobilisation(const std::string& ImNum, TDateTime Octroi, TRepriseImmo& R) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_IMMO",
      "SELECT IM_NPCI, IM_FIS_MODE, IM_INTIT_ORIG_INT, IM_DATE, IM_FIS_DATE, IM_FIS_DUR FROM IMMOBILISATIONS "
      "WHERE IM_NUM = :NUM",
      false);
  q->ParamByName("NUM").SetAsString(ImNum);
  q->Open();
  if (q->IsEmpty()) return false;
  // Cleared once the asset is found, so a false result leaves the caller's values as they were.
  R = TRepriseImmo();
  const std::string compte = Trim(q->FieldByName("IM_NPCI").AsString());
  const std::string mode = Trim(q->FieldByName("IM_FIS_MODE").AsString());
  const bool creditBail = q->FieldByName("IM_INTIT_ORIG_INT").AsInteger() == 3;
  // Tested before the other rules, so a leased asset in account 26 or 27 takes the current
  // exercise as its period, yet keeps its leasing flag and does not ask for the group to be
  // hidden.
  const bool financiere = CommencePar(compte, "26") || CommencePar(compte, "27");
  auto date = [&q](const char* C) {
    const TField& f = q->FieldByName(C);
    return f.IsNull() ? 0.0 : std::floor(f.AsDateTime());
  };
  R.CreditBail = creditBail;
  R.AmortissementCache = financiere && !creditBail;
  if (financiere) {
    R.Debut = DebutExercice();
    R.Fin = FinExercice();
    R.Annees = "01";
  } else if (mode == "N") {
    TPeriode p;
    PeriodeMillesimeDate(false, p, date("IM_DATE"));
    // With calendar exercises, an asset acquired on 10 May 2024 starts its release on 1 January
    // 2025.
    R.Debut = p.Fin + 1;
    R.Annees = "10";
  } else if (creditBail) {
    TDateTime debut = 0;
    const int32_t n = NombreExercicesCreditBail(ImNum, debut);
    R.Annees = Format("%2.2d", n);
    R.Debut = n > 0 && debut != 0 ? debut : Octroi;
    R.Mode = "L";
  } else if (mode == "L" || mode == "D") {
    R.Debut = date("IM_FIS_DATE");
    int32_t a = 0, m = 0;
    KELFormater::ConvertirDureeEnAnneeMois(q->FieldByName("IM_FIS_DUR").AsFloat(), a, m);
    R.Annees = Format("%2.2d", a);
    R.Mois = Format("%2.2d", m);
    R.Mode = mode;
  } else if (mode == "M") {
    // Duration and mode keep their defaults "00" and empty; the card then leaves the stored mode
    // alone.
    R.Debut = date("IM_FIS_DATE");
  }
  return true;
}

std::string AvertissementDateOctroi(TDateTime Octroi, TDateTime DebutReprise, TDateTime DateImmo) {
  if (Octroi == 0 || DebutReprise == 0) return {};
  if (std::floor(DebutReprise) < std::floor(Octroi))
    return "Attention ! La date d'octroi est supérieure à la date de début de reprise.";
  if (DateImmo == 0) return {};
  TPeriode immo, octroi;
  PeriodeMillesimeDate(false, immo, std::floor(DateImmo));
  PeriodeMillesimeDate(false, octroi, std::floor(Octroi));
  // The exercises' first days are compared, not the dates themselves. With calendar exercises, an
  // asset of 20 November 2024 and a grant of 1 February 2024 raise nothing, while a grant of 15
  // December 2023 does.
  if (immo.Deb > octroi.Deb) return "Attention ! L'octroi de la subvention est antérieur à la date de l'immobilisation.";
  if (immo.Deb < octroi.Deb) return "Attention ! L'octroi de la subvention est supérieur à la date de l'immobilisation.";
  return {};
}

bool EtalementModifie(const TValeursEtalement& A, const TValeursEtalement& B) {
  // Durations are floating-point years, hence the tolerance; dates are compared without their time
  // of day.
  if (std::fabs(A.Duree - B.Duree) > 1e-6 || A.CreditBail != B.CreditBail || A.Montant != B.Montant ||
      std::floor(A.Debut) != std::floor(B.Debut) || std::floor(A.Fin) != std::floor(B.Fin) ||
      Trim(A.Mode) != Trim(B.Mode) || Trim(A.ImNum) != Trim(B.ImNum))
    return true;
  // The state after the change decides whether coefficient and rate count: a new coefficient on a
  // record now in mode "L" does not by itself make the plan stale.
  if (!B.CreditBail && Trim(B.Mode) == "D" && A.Coeff != B.Coeff) return true;
  return !B.CreditBail && A.Taux != B.Taux;
}

}  // namespace kel
