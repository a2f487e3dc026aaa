// The rules of the statement integration settings and of the split rule windows (see ParamKELBanque.h).
#include "accounting/bank/ParamKELBanque.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "accounting/PlanComptable.h"
#include "accounting/bank/OutilsBanque.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ComptesDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"

namespace kel {

// Reads, checks and stores the bank rules of KEL_BANQUE_PARAM, together with the
// semicolon-separated parameters of their split rules. The Lire and Ecrire pairs turn that
// parameter text into fields and back, and the ControlerParam functions check the fields.
// ControlerRegleBanque checks a whole rule and also normalises it, so it belongs before
// EnregistrerRegleBanque, which writes what it is given. CopierRegleAuDossier takes a rule into
// the dossier with its own duplicate test, then uses the same writer. The Dossier flag picks the
// database, DB_D_COMPTA or DB_C_COMPTA, and the account rules that apply.
std::string EncoderPointVirgule(const std::string& Texte) { return StringReplace(Texte, ";", "£¤", rfReplaceAll); }
std::string DecoderPointVirgule(const std::string& Texte) { return StringReplace(Texte, "£¤", ";", rfReplaceAll); }

namespace {

// Empty fields keep their place: "a;;b" gives "a", "" and "b". The result is padded to at least
// Nombre fields, so callers can index a short or empty text without testing its size; extra fields
// stay at the end.
std::vector<std::string> Champs(const std::string& Texte, size_t Nombre) {
  std::vector<std::string> c;
  size_t debut = 0;
  for (;;) {
    const size_t fin = Texte.find(';', debut);
    c.push_back(Texte.substr(debut, fin == std::string::npos ? std::string::npos : fin - debut));
    if (fin == std::string::npos) break;
    debut = fin + 1;
  }
  c.resize(std::max(c.size(), Nombre));
  return c;
}

// An empty text is refused explicitly, because std::all_of is true on an empty range.
bool QueDesChiffres(const std::string& T) {
  return !T.empty() && std::all_of(T.begin(), T.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

TParamRegle TParamRegle::Lire(const std::string& RegParam) {
  const auto c = Champs(RegParam, 6);
  return {c[0], c[1], c[2], c[3], c[4], c[5]};
}

// The order must stay that of Lire. Fields are written as they are, so a ";" inside one would
// shift those after it; EncoderPointVirgule replaces it beforehand.
std::string TParamRegle::Ecrire() const {
  return MotCleC + ";" + MotCleB + ";" + ZoneRecherche + ";" + Libelle + ";" + Compte + ";" + Separateur;
}

TParamRegle4 TParamRegle4::Lire(const std::string& RegParam) {
  const auto c = Champs(RegParam, 17);
  TParamRegle4 p;
  p.ZoneRecherche = c[0];
  // The text is grouped by kind, not by row: field 0 is the search zone, 1 to 5 the keywords, 6 to
  // 10 the labels, 11 to 15 the accounts and 16 the separator. Row k = 2 thus reads fields 3, 8
  // and 13.
  for (int k = 0; k < 5; ++k) {
    p.MotCle[k] = c[1 + k];
    p.Lib[k] = c[6 + k];
    p.Cpt[k] = c[11 + k];
  }
  p.Separateur = c[16];
  return p;
}

std::string TParamRegle4::Ecrire() const {
  std::string t = ZoneRecherche;
  for (const auto* groupe : {MotCle, Lib, Cpt})
    for (int k = 0; k < 5; ++k) t += ";" + groupe[k];
  return t + ";" + Separateur;
}

// Messages add up, one line for each failed test, and an empty result means the parameters are
// accepted. re1 needs the commission keyword, re3 the gross amount keyword, re2 both.
std::string ControlerParamRegle(TRegles Regle, const TParamRegle& P) {
  std::string m;
  if ((Regle == re1 || Regle == re2) && Trim(P.MotCleC).empty()) m += "Le mot clé de la la commission doit être renseigné\r\n";
  if ((Regle == re2 || Regle == re3) && Trim(P.MotCleB).empty()) m += "Le mot clé du montant brut doit être renseigné\r\n";
  if (P.ZoneRecherche.empty()) m += "La zone de recherche doit être spécifiée\r\n";
  if (Trim(P.Compte).empty()) m += "Le compte doit être renseigné\r\n";
  return m;
}

std::string ControlerParamRegle4(const TParamRegle4& P) {
  bool uneLigne = false;
  for (int k = 0; k < 5; ++k) {
    const bool vide = Trim(P.MotCle[k]).empty() && Trim(P.Lib[k]).empty() && Trim(P.Cpt[k]).empty();
    // Blank rows may stand between filled ones. A row counts as started with any one of its three
    // fields, and then needs its keyword and account; the label may stay empty.
    if (vide) continue;
    uneLigne = true;
    if (Trim(P.MotCle[k]).empty() || Trim(P.Cpt[k]).empty()) return "Certaines lignes sont partiellements renseignées !";
  }
  return uneLigne ? "" : "Vous devez renseigner au moins une ligne !";
}

// Turns a typed 0 or 9 into the start of an auxiliary account. ValCpt0 '1' gives "C0" and "F9",
// '2' gives "F0" and "C9", 'C' gives "C" and "F", and 'F' gives "F" and "C". Another convention,
// or another key, leaves the character as typed.
std::string ConventionAuxiliaire(char ValCpt0, char Touche) {
  if (Touche != '0' && Touche != '9') return std::string(1, Touche);
  const bool client = Touche == '0';
  switch (ValCpt0) {
    case '1': return std::string(client ? "C" : "F") + Touche;
    case '2': return std::string(client ? "F" : "C") + Touche;
    case 'C': return client ? "C" : "F";
    case 'F': return client ? "F" : "C";
    default: return std::string(1, Touche);
  }
}

namespace {

const char* NomCompte(bool DepRec) { return DepRec ? "dépenses/recettes" : "engagement"; }
const char* ColonneCompte(bool DepRec) { return DepRec ? "KEL_PARAM_CPT_DEP_REC" : "KEL_PARAM_CPT"; }

bool EstCollectifDossier(const std::string& Compte) {
  auto q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT CPT_COL FROM COMPTE WHERE CPT_CODE = :CPT", false);
  q->ParamByName("CPT").SetAsString(Compte);
  q->Open();
  q->First();
  // An account that does not exist counts as not collective, so this test does not refuse it.
  return !q->Eof() && q->FieldByName("CPT_COL").AsBoolean();
}

// The check of one account; the completed account written back.
std::string ControlerCompte(std::string& Compte, bool Dossier, bool DepRec) {
  const std::string nom = NomCompte(DepRec);
  std::string a = Trim(Compte);
  if (a.empty()) return Format("Veuillez renseigner le numéro de compte en %s !", nom);
  // -1 outside a dossier, where no dossier length applies; the tests on longueur also skip a
  // length of 0.
  const int32_t longueur = Dossier ? LongueurCompteDossier() : -1;
  const std::string tropLong = Format("Le numéro de compte en %s est trop long !", nom);
  // This branch answers by itself: the checks below on the second digit and on collective accounts
  // are not reached.
  if (RepExportRenseigne()) {
    if (!Dossier) return a.size() >= 13 ? tropLong : "";
    a = SupprimerZerosTerminaux(a);
    Compte = a;
    return longueur > 0 && static_cast<int32_t>(a.size()) > longueur ? tropLong : "";
  }
  const char p = a[0];
  const bool auxiliaire = p == '0' || p == '9' || p == 'C' || p == 'F';
  // Reached by digit-only accounts starting with 1 to 8. The completed form is written back at
  // once, so the caller's text may have changed even when a later test refuses it.
  if (Dossier && QueDesChiffres(a) && p != '0' && p != '9') {
    a = CompleterZerosCompte(a);
    Compte = a;
  }
  const bool general = p >= '1' && p <= '8';
  if (!Dossier && general && a.size() >= 13) return tropLong;
  // In a dossier a digit-only general account is held to the dossier's length, one with letters to
  // 12 characters. Auxiliary accounts may have 13 in either case.
  if (Dossier && general && QueDesChiffres(a) && longueur > 0 && static_cast<int32_t>(a.size()) > longueur) return tropLong;
  if (Dossier && general && !QueDesChiffres(a) && a.size() > 12) return tropLong;
  if (auxiliaire && a.size() >= 14) return tropLong;
  // This marker has to be accepted before the next test, which would refuse it for having no digit
  // in second place.
  if (a == "#IGNORER") return "";
  if (!auxiliaire && (a.size() < 2 || a[1] < '0' || a[1] > '9')) return Format("Le numéro de compte %s est incorrect !", nom);
  // The database is queried last, once the tests on the text have passed.
  if (Dossier && EstCollectifDossier(a)) return Format("Vous ne pouvez pas affecter un compte collectif comme compte en %s !", nom);
  Compte = a;
  return "";
}

// Two rules are the same when day bounds, label, tolerance, DR, both accounts and the amount
// agree. Texts are compared without outer blanks and amounts at two decimals. Both rules must have
// gone through Apparier first, or 15/0 and 15/15 would look different.
bool MemesCriteres(const TRegleBanque& a, const TRegleBanque& b) {
  return a.JourMin == b.JourMin && a.JourMax == b.JourMax && Trim(a.Lib) == Trim(b.Lib) && a.Tolerance == b.Tolerance &&
         Trim(a.DR) == Trim(b.DR) && Trim(a.Cpt) == Trim(b.Cpt) && Trim(a.CptDepRec) == Trim(b.CptDepRec) &&
         a.Mt.Arrondir(2) == b.Mt.Arrondir(2);
}

// A zero bound means not set: 15/0 and 0/15 both become 15/15, while 0/0 stays without a day
// condition.
void Apparier(TRegleBanque& R) {
  if (R.JourMin != 0 && R.JourMax == 0) R.JourMax = R.JourMin;
  if (R.JourMax != 0 && R.JourMin == 0) R.JourMin = R.JourMax;
}

const char* Alias(bool Dossier) { return Dossier ? "DB_D_COMPTA" : "DB_C_COMPTA"; }

}  // namespace

// Returns the first refusal found with the column it concerns, or an empty one. R is changed on
// the way: account completed, amount rounded, day bounds paired. The caller should therefore store
// this same object.
TRefusRegle ControlerRegleBanque(TRegleBanque& R, bool Dossier) {
  const bool depRec = Dossier && ParametreDossierActif("PAR_DEPENSES_RECETTES");
  auto verifier = [&](std::string& Compte, bool DepRec) -> TRefusRegle {
    const std::string m = ControlerCompte(Compte, Dossier, DepRec);
    return {m, m.empty() ? "" : ColonneCompte(DepRec)};
  };
  if (Dossier) {
    // In a dossier the account checked is the one its mode uses; the other is not examined.
    if (TRefusRegle r = verifier(depRec ? R.CptDepRec : R.Cpt, depRec); r.Refuse()) return r;
  } else {
    // Outside a dossier either account is enough. With both empty, the check still runs on Cpt and
    // reports it as missing.
    if (!(Trim(R.Cpt).empty() && !Trim(R.CptDepRec).empty()))
      if (TRefusRegle r = verifier(R.Cpt, false); r.Refuse()) return r;
    if (!Trim(R.CptDepRec).empty())
      if (TRefusRegle r = verifier(R.CptDepRec, true); r.Refuse()) return r;
  }
  // A zero amount counts as no criterion, so a rule needs a label, a non-zero amount or an
  // operation code.
  if (Trim(R.Lib).empty() && R.Mt == Currency() && Trim(R.CodeOpe).empty())
    return {"Veuillez renseigner au moins un paramètre (libellé,montant ou code opération) !", "KEL_PARAM_LIB"};
  if (R.Mt != Currency()) R.Mt = KELFormater::ArrondiMonnetaire(R.Mt);
  if (R.JourMin >= 32) return {"Le jour de début ne peut être suppérieur à 31 !", "KEL_PARAM_JOUR_MIN"};
  if (R.JourMax >= 32) return {"Le jour de fin ne peut être suppérieur à 31 !", "KEL_PARAM_JOUR_MAX"};
  // A single day bound means that day exactly; the duplicate test compares the paired bounds.
  Apparier(R);
  for (TRegleBanque& autre : LireReglesBanque(Alias(Dossier))) {
    // Stored rows may still hold a single bound, so they are paired in memory before comparing;
    // the table is not touched.
    Apparier(autre);
    // Skipping the rule's own code lets an existing rule be saved again unchanged.
    if (autre.Code != R.Code && MemesCriteres(autre, R)) return {"Ce paramétrage existe déjà !", "KEL_PARAM_LIB"};
  }
  return {};
}

// Code 0 means a new rule: it gets the next key, which is also left in R, so saving the same
// object again updates that row.
int32_t EnregistrerRegleBanque(TRegleBanque& R, bool Dossier) {
  const std::string alias = Alias(Dossier);
  std::string sql;
  if (R.Code == 0) {
    R.Code = ProchainCode(alias, "KEL_BANQUE_PARAM", "KEL_PARAM_CODE");
    sql = "INSERT INTO KEL_BANQUE_PARAM (KEL_PARAM_CODE, KEL_PARAM_JOUR_MIN, KEL_PARAM_JOUR_MAX, KEL_CODE_OPE, KEL_PARAM_LIB, "
          "KEL_PARAM_MT, KEL_PARAM_TOLERANCE, KEL_PARAM_DR, KEL_PARAM_JNL, KEL_PARAM_CPT, KEL_PARAM_CPT_DEP_REC, "
          "KEL_PARAM_LIB_ECR, KEL_PARAM_REG_CODE, KEL_PARAM_REG_PARAM, KEL_PARAM_COPIER_LIB) VALUES (:CODE, :JMIN, :JMAX, :OPE, "
          ":LIB, :MT, :TOL, :DR, :JNL, :CPT, :CPTDR, :LIBECR, :REG, :PARAM, :COPIER)";
  } else {
    sql = "UPDATE KEL_BANQUE_PARAM SET KEL_PARAM_JOUR_MIN = :JMIN, KEL_PARAM_JOUR_MAX = :JMAX, KEL_CODE_OPE = :OPE, "
          "KEL_PARAM_LIB = :LIB, KEL_PARAM_MT = :MT, KEL_PARAM_TOLERANCE = :TOL, KEL_PARAM_DR = :DR, KEL_PARAM_JNL = :JNL, "
          "KEL_PARAM_CPT = :CPT, KEL_PARAM_CPT_DEP_REC = :CPTDR, KEL_PARAM_LIB_ECR = :LIBECR, KEL_PARAM_REG_CODE = :REG, "
          "KEL_PARAM_REG_PARAM = :PARAM, KEL_PARAM_COPIER_LIB = :COPIER WHERE KEL_PARAM_CODE = :CODE";
  }
  // Both statements use the same parameter names, so one set of bindings serves them; a column
  // added to one needs its parameter in the other.
  auto q = KELBdd::CreerRequete(alias, sql, false);
  q->ParamByName("CODE").SetAsInteger(R.Code);
  q->ParamByName("JMIN").SetAsInteger(R.JourMin);
  q->ParamByName("JMAX").SetAsInteger(R.JourMax);
  q->ParamByName("OPE").SetAsString(R.CodeOpe);
  q->ParamByName("LIB").SetAsString(R.Lib);
  q->ParamByName("MT").SetAsCurrency(R.Mt);
  q->ParamByName("TOL").SetAsFloat(R.Tolerance);
  q->ParamByName("DR").SetAsString(R.DR);
  q->ParamByName("JNL").SetAsString(R.Jnl);
  q->ParamByName("CPT").SetAsString(R.Cpt);
  q->ParamByName("CPTDR").SetAsString(R.CptDepRec);
  q->ParamByName("LIBECR").SetAsString(R.LibEcr);
  q->ParamByName("REG").SetAsInteger(R.RegCode);
  q->ParamByName("PARAM").SetAsString(R.RegParam);
  q->ParamByName("COPIER").SetAsBoolean(R.CopierLib);
  q->ExecSQL();
  return R.Code;
}

bool CopierRegleAuDossier(const TRegleBanque& Regle, std::string& Message) {
  const bool depRec = ParametreDossierActif("PAR_DEPENSES_RECETTES");
  if (depRec && Trim(Regle.CptDepRec).empty()) {
    Message = "Aucun compte dépenses/recettes renseigné !";
    return false;
  }
  if (!depRec && Trim(Regle.Cpt).empty()) {
    Message = "Aucun compte engagement renseigné !";
    return false;
  }
  TRegleBanque d = Regle;
  // Code 0 makes the writer insert a new row instead of updating one. The account of the mode not
  // in use is then cleared, so the duplicate test compares the rule as it will be stored.
  d.Code = 0;
  d.CopierLib = false;
  (depRec ? d.Cpt : d.CptDepRec).clear();
  // Pairing is done on a second copy: the comparison needs both bounds, but the stored rule keeps
  // the days as they were in the source.
  TRegleBanque apparie = d;
  Apparier(apparie);
  for (TRegleBanque& autre : LireReglesBanque("DB_D_COMPTA")) {
    Apparier(autre);
    if (MemesCriteres(autre, apparie)) {
      Message = "Ce paramétrage existe déjà !";
      return false;
    }
  }
  EnregistrerRegleBanque(d, true);
  Message = "La règle a bien été copiée !";
  return true;
}

}  // namespace kel
