// The decomposition and the change of method (see Decomposition.h).
#include "assets/maintenance/Decomposition.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "assets/database/DataModuleBDDImmo.h"
#include "assets/engine/TauxAmortissement.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/log/EGestion.h"

namespace kel {

namespace {

// Looks the asset up on each call and turns an absent number into an EGestion, so callers use the
// row without testing that it exists.
TLigne LireImmo(const std::string& ImNum) {
  const std::vector<TLigne> l = LignesImmo(Table(DataModuleBDDImmo().TableIMMOBILISATIONS()), ImNum);
  if (l.empty()) throw EGestion(Format("Immobilisation \"%s\" non trouvée !", ImNum));
  return l.front();
}

Currency Montant(const TLigne& L, const std::string& Champ) { return Currency::DepuisDouble(Nombre(L, Champ)); }
// Whole day of a date column: 45000.75 gives 45000. A column that is absent or holds no date gives
// 0, the value ControlerDates and AmortissementRetrospectif treat as no valid date.
TDateTime DateDe(const TLigne& L, const std::string& Champ) {
  const auto it = L.find(Champ);
  return it != L.end() && it->second.Est<VarDate>() ? std::floor(it->second.Lire<VarDate>().Valeur) : 0;
}

// A figure as the message writes it: a point before the decimals, no useless zero.
std::string Nombre(Currency C) {
  char texte[64];
  std::snprintf(texte, sizeof texte, "%.4f", C.EnDouble());
  // Four decimals are always printed, so stripping zeros stops at the separator and never eats the
  // integer part: 1500.0000 becomes "1500." then "1500", and 12.5000 becomes "12.5".
  std::string s = texte;
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s;
}

// Columns of a tab: "ECO" or "FIS" in the asset's names.
struct TNomsCote {
  bool Fiscal;
  // Fills the tab into a column template: "IM_%s_BASE" gives IM_FIS_BASE or IM_ECO_BASE.
  std::string C(const char* Modele) const { return Format(Modele, std::string(Fiscal ? "FIS" : "ECO")); }
  std::string Ampra() const { return Fiscal ? "IM_FIS_AMPRA" : "IM_ECO_AMPRA"; }
  std::string Deprec() const { return Fiscal ? "IM_AMPRA_DEPREC_FIS" : "IM_AMPRA_DEPREC_ECO"; }
  // History columns carry a suffix on the fiscal side only: IM_DECOMP_MODE and IM_DECOMP_MODE_FIS.
  std::string Histo(const char* Nom) const { return std::string(Nom) + (Fiscal ? "_FIS" : ""); }
};

// Reads from a row the same columns EcrireMethode writes. A field added to one must be added to
// the other, or it is lost when the method is saved.
TMethodeImmo MethodeDe(const TLigne& S, bool Fiscal) {
  const TNomsCote n{Fiscal};
  TMethodeImmo m;
  m.Mode = Trim(Texte(S, n.C("IM_%s_MODE")));
  m.DateDebut = DateDe(S, n.C("IM_%s_DATE"));
  const double duree = Nombre(S, n.C("IM_%s_DUR"));
  // The duration is stored in decimal years. The 1e-9 keeps a value a hair under a whole number
  // from losing a year, and the rest is rounded to the nearest month: 5.5 gives 5 years 6 months,
  // 3.3333 gives 3 years 4 months.
  m.Annees = static_cast<int32_t>(std::floor(duree + 1e-9));
  m.Mois = static_cast<int32_t>(std::lround((duree - m.Annees) * 12));
  m.Coeff = Montant(S, n.C("IM_%s_COEFF"));
  m.Taux = KELFormater::ArrondiDecimal(Montant(S, n.C("IM_%s_TAUX")), 2);
  m.Base = Montant(S, n.C("IM_%s_BASE"));
  m.Ampra = Montant(S, n.Ampra());
  m.Deprec = Montant(S, n.Deprec());
  m.UO = Texte(S, n.C("IM_UO_%s"));
  m.TotalUO = Montant(S, n.C("IM_TOTAL_UO_%s"));
  m.PratUO = Montant(S, n.C("IM_PRAT_UO_%s"));
  m.AnnuelUO = Montant(S, n.C("IM_ANNUEL_UO_%s"));
  return m;
}

// The new method of a tab, with its history from the structure S (unless Historique is off).
void EcrireMethode(TLigne& L, const TMethodeImmo& M, const TLigne& S, bool Fiscal, bool Historique) {
  const TNomsCote n{Fiscal};
  L[n.C("IM_%s_MODE")] = M.Mode;
  // Set for mode "M" only; the other modes leave the flag as the row already has it.
  if (M.Mode == "M") L[n.C("IM_UO_AUTO_%s")] = true;
  L[n.C("IM_%s_DATE")] = VarDate{M.DateDebut};
  L[n.C("IM_%s_DUR")] = DureeEnAnnees(M.Annees, M.Mois);
  L[n.C("IM_%s_COEFF")] = M.Coeff;
  L[n.C("IM_%s_TAUX")] = M.Taux;
  L[n.C("IM_%s_BASE")] = M.Base;
  L[n.Ampra()] = M.Ampra;
  L[n.Deprec()] = M.Deprec;
  L[n.C("IM_UO_%s")] = M.UO;
  L[n.C("IM_TOTAL_UO_%s")] = M.TotalUO;
  L[n.C("IM_PRAT_UO_%s")] = M.PratUO;
  L[n.C("IM_ANNUEL_UO_%s")] = M.AnnuelUO;
  // Without history the row keeps the IM_DECOMP_* values it already has, so a second change on the
  // same date can preserve the state recorded by the first.
  if (!Historique) return;
  // The accumulated amounts recorded are those of the new method M, whereas the base, mode,
  // duration, coefficient and rate below come from S, that is, from the method in force before the
  // operation.
  L[n.Histo("IM_DECOMP_AMPRA")] = M.Ampra;
  L[n.Histo("IM_DECOMP_AMPRA_DEPREC")] = M.Deprec;
  L[n.Histo("IM_DECOMP_BASE_ORIG")] = Montant(S, n.C("IM_%s_BASE"));
  L[n.Histo("IM_DECOMP_MODE")] = Texte(S, n.C("IM_%s_MODE"));
  L[n.Histo("IM_DECOMP_DUREE")] = Nombre(S, n.C("IM_%s_DUR"));
  L[n.Histo("IM_DECOMP_COEFF")] = Montant(S, n.C("IM_%s_COEFF"));
  // Taken straight from the stored row, so it keeps decimals that MethodeDe rounds off to two.
  L[n.Histo("IM_DECOMP_TAUX")] = Montant(S, n.C("IM_%s_TAUX"));
}

// Gives the share of one tab's accumulated amounts that goes with Base. S must still hold the
// figures from before the operation, as its base is the divisor.
void Parts(const TLigne& S, bool Fiscal, Currency Base, Currency& Ampra, Currency& Deprec) {
  const TNomsCote n{Fiscal};
  PartsAmortissementsStructure(Montant(S, n.C("IM_%s_BASE")), Montant(S, n.Ampra()), Montant(S, n.Deprec()), Base,
                               Ampra, Deprec);
}

// Stops at the first bad date with a single message. It writes nothing and is called before the
// operation starts.
bool ControlerDates(const TSaisieDecomposition& Saisie) {
  // Kept from being stored as an empty date: the plans would start nowhere.
  if (Saisie.DateOperation <= 0) {
    Avertissement("La date de l'opération n'est pas une date valide !");
    return false;
  }
  for (const auto& [m, libelle] : {std::pair{&Saisie.Eco, "économique"}, std::pair{&Saisie.Fis, "fiscal"}}) {
    // The fiscal tab is ignored when the operation does not cover it, since its figures are not
    // written either.
    if (m == &Saisie.Fis && !Saisie.Fiscal) continue;
    // Mode "N" has no plan, so it may go without a start date.
    if (m->Mode != "N" && m->DateDebut <= 0) {
      Avertissement(Format("La date de début d'amortissement %s n'est pas une date valide !", std::string(libelle)));
      return false;
    }
  }
  return true;
}

// Fills each default only where PARAMS has none yet. The first validated operation thus sets what
// SaisieInitiale proposes next, and later ones do not change it.
void Parametres(const TSaisieDecomposition& Saisie) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      AliasImmo, "UPDATE PARAMS SET PA_DC_METHODE = :M WHERE PA_DC_METHODE IS NULL OR PA_DC_METHODE = ''", false);
  // Anything other than 'R' is stored as 'P', as in IM_DECOMP_METHODE.
  q->ParamByName("M").SetAsString(std::string(1, Saisie.Methode == 'R' ? 'R' : 'P'));
  q->ExecSQL();
  q = KELBdd::CreerRequete(AliasImmo, "UPDATE PARAMS SET PA_DC_FISCAL = :F WHERE PA_DC_FISCAL IS NULL", false);
  q->ParamByName("F").SetAsBoolean(Saisie.Fiscal);
  q->ExecSQL();
}

// Must run after the row is written: the calculation receives only the asset's number and the
// annual figure, not the rest of the method.
void PlansUO(const std::string& ImNum, const TSaisieDecomposition& Saisie) {
  if (Saisie.Eco.Mode == "M") CalculerPlanUO(ImNum, false, 0, Saisie.Eco.AnnuelUO, false);
  if (Saisie.Fiscal && Saisie.Fis.Mode == "M") CalculerPlanUO(ImNum, true, 0, Saisie.Fis.AnnuelUO, false);
}

}  // namespace

std::vector<std::string> TypesUniteOeuvre(bool Fiscal) {
  std::vector<std::string> types = {"ANNUITES", "JOURS", "HEURES", "PIECES", "KMS"};
  const std::string colonne = Fiscal ? "IM_UO_FIS" : "IM_UO_ECO";
  // The column name is one of the two literals above; it has to be concatenated because SQL
  // parameters stand for values, not for column names.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      AliasImmo, "SELECT DISTINCT " + colonne + " FROM IMMOBILISATIONS WHERE " + colonne + " IS NOT NULL ORDER BY " + colonne);
  for (q->First(); !q->Eof(); q->Next()) {
    const std::string t = Trim(q->Fields()[0]->AsString());
    // Compared after trimming, so "JOURS " adds no second entry. The built-in kinds stay first and
    // the others follow in the query's order.
    if (!t.empty() && std::find(types.begin(), types.end(), t) == types.end()) types.push_back(t);
  }
  return types;
}

bool OuvertureDecompositionPossible(const std::string& ImNum, TDecompMethode Operation, const TQuestion& Question) {
  const TLigne s = LireImmo(ImNum);
  // Zero marks a component. Both operations start from a structure, so this is tested before they
  // part ways.
  if (Nombre(s, "IM_STRUCT_TYPE") == 0) {
    Avertissement(Format("Opération impossible, l'immobilisation \"%s\" est un composant !", ImNum));
    return false;
  }
  // A decomposition needs no more than this; the tests below concern the change of method alone.
  if (Operation != dmMethode) return true;
  if (Nombre(s, "IM_AMPRA_DEPREC_ECO") != 0 || Nombre(s, "IM_AMPRA_DEPREC_FIS") != 0)
    return Question("Cette immobilisation possède un amortissement pratiqué de dépréciation, souhaitez vous continuer ?");
  // Equality refuses too: an asset dated on the exercise's first day counts as acquired in the
  // year, one dated the day before does not.
  if (DebutExercice() <= DateDe(s, "IM_DATE")) {
    Avertissement(Format("Opération impossible, l'immobilisation \"%s\" a été acquise dans l'année !", ImNum));
    return false;
  }
  return true;
}

TSaisieDecomposition SaisieInitiale(const std::string& ImNum, TDecompMethode Operation) {
  const TLigne s = LireImmo(ImNum);
  TSaisieDecomposition r;
  r.DateOperation = std::floor(DebutExercice());
  // A decomposition creates an asset, hence a new number obtained from the structure's date; a
  // change of method stays on the same one.
  r.Numero = Operation == dmDecomp ? NumeroterImmobilisation(DateDe(s, "IM_DATE")) : ImNum;
  r.Libelle = Texte(s, "IM_LIB").substr(0, 30);
  r.Compte = Texte(s, "IM_NPCI");
  r.Valeur = Montant(s, "IM_VAL");
  r.Tva = Montant(s, "IM_TVA");
  r.Eco = MethodeDe(s, false);
  // Read whether or not the fiscal side is active, so the tab already has figures if it is
  // switched on later.
  r.Fis = MethodeDe(s, true);
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(AliasImmo, "SELECT PA_DC_METHODE, PA_DC_FISCAL FROM PARAMS");
  // With no PARAMS row the defaults of TSaisieDecomposition stand: 'P' and no fiscal side.
  if (!q->Eof()) {
    const std::string methode = Trim(q->FieldByName("PA_DC_METHODE").AsString());
    // Any stored value other than an empty one or "P" reads as 'R'.
    r.Methode = !methode.empty() && methode != "P" ? 'R' : 'P';
    r.Fiscal = !q->FieldByName("PA_DC_FISCAL").IsNull() && q->FieldByName("PA_DC_FISCAL").AsBoolean();
  }
  return r;
}

bool ControlerValeurComposant(const std::string& Structure, Currency Valeur) {
  const TLigne s = LireImmo(Structure);
  // Opened by hand once both parameters are set, unlike the queries without parameters, which are
  // read straight after creation.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      AliasImmo, "SELECT MAX(IM_VAL) AS PLUS_GRANDE FROM IMMOBILISATIONS WHERE IM_STRUCT = :S AND IM_NUM <> :S2", false);
  q->ParamByName("S").SetAsString(Texte(s, "IM_STRUCT"));
  q->ParamByName("S2").SetAsString(Structure);
  q->Open();
  // MAX over no row still returns one row, holding NULL, so Eof alone would not reveal a structure
  // without components.
  const bool composants = !q->Eof() && !q->FieldByName("PLUS_GRANDE").IsNull();
  const Currency plusGrande = composants ? q->FieldByName("PLUS_GRANDE").AsCurrency() : Currency();
  const Currency reste = Montant(s, "IM_VAL") - Valeur;
  Currency montre;
  // Both comparisons are strict. From 1000, a component of 500 leaves 500 and is refused; one of
  // 400 leaves 600 and passes, unless an existing component is already worth 600 or more. The
  // message shows whichever value blocked.
  if (!(reste > Valeur))
    montre = Valeur;
  else if (composants && !(reste > plusGrande))
    montre = plusGrande;
  else
    return true;
  Avertissement("La décomposition a été bloquée suite au contrôle suivant :\r\n\r\n- Après décomposition la valeur d'un "
                "composant ne peut être supérieure/ou égale à celle de la structure.\r\n\r\nValeur du composant : " +
                Nombre(montre) + "\r\nValeur de la structure après décomposition : " + Nombre(reste));
  return false;
}

void PartsAmortissementsStructure(Currency BaseStructure, Currency AmpraStructure, Currency DeprecStructure,
                                  Currency Base, Currency& Ampra, Currency& Deprec) {
  Ampra = Deprec = Currency();
  // Leaves both shares at zero and avoids dividing by a zero base.
  if (BaseStructure == Currency()) return;
  // A base of 4000 out of 10000 gives 0.4, so accumulated depreciation of 2500 yields a share of
  // 1000. Rounding is applied to each product, not to the ratio.
  const double part = Base.EnDouble() / BaseStructure.EnDouble();
  Ampra = KELFormater::ArrondiMonnetaire(AmpraStructure.EnDouble() * part);
  Deprec = KELFormater::ArrondiMonnetaire(DeprecStructure.EnDouble() * part);
}

Currency AmortissementRetrospectif(const TMethodeImmo& Methode) {
  const double duree = DureeEnAnnees(Methode.Annees, Methode.Mois);
  // Only "L" and "D" have a plan that can be replayed here; the other modes, a zero duration or a
  // missing start date give 0.
  if ((Methode.Mode != "L" && Methode.Mode != "D") || duree == 0 || Methode.DateDebut <= 0) return Currency();
  const int32_t ecoules = std::min<int32_t>(
      NombreExercicesEcoules(Methode.Mode == "D", DebutExercice() - 1, Methode.DateDebut), static_cast<int32_t>(std::ceil(duree)));
  // Elapsed exercises are counted up to the day before the current one starts, so a plan with none
  // behind it has nothing to catch up.
  if (ecoules <= 0) return Currency();
  // A plan that runs out before the exercise ends is taken as fully depreciated. One ending
  // exactly on the last day is not: it goes through the sum below.
  if (DateFinPlan(duree, Methode.DateDebut) < FinExercice()) return Methode.Base;
  return CumulDotationsAnterieuresPlan("", Methode.Mode, Methode.Base, Currency(), Methode.DateDebut, duree,
                                       Methode.Taux.EnDouble(), Methode.Coeff, false);
}

bool RetrospectivePossible(const std::string& ImNum) {
  const TDateTime debut = DateDe(LireImmo(ImNum), "IM_ECO_DATE");
  // Both ends of the exercise belong to it, so a start on its first or last day is refused. An
  // absent date reads as 0, falls before the exercise and passes.
  if (debut < std::floor(DebutExercice()) || debut > std::floor(FinExercice())) return true;
  Information("Méthode rétrospective impossible pour une immobilisation dont la date de début d'amortissement est sur "
              "l'exercice N !");
  return false;
}

bool ValiderDecomposition(const std::string& ImNum, TDecompMethode Operation, const TSaisieDecomposition& Saisie,
                          const TQuestion& Question) {
  // A change of method on an asset gone meanwhile has its own message.
  if (Operation == dmMethode && LignesImmo(Table(DataModuleBDDImmo().TableIMMOBILISATIONS()), ImNum).empty())
    throw EGestion(Format("Immobilisation \"%s\" introuvable !", ImNum));
  // This row is the reference for the whole operation: the shares, the history and the undo all
  // read it, so it must never be modified. Changes go to the copies cible and structure.
  const TLigne s = LireImmo(ImNum);
  const std::string numero = Trim(Saisie.Numero);
  if (Operation == dmDecomp) {
    if (numero.empty()) {
      Avertissement("Code non renseigné !");
      return false;
    }
    // The trimmed number is the one checked here and the one written later; the two must stay the
    // same.
    if (!LignesImmo(Table(DataModuleBDDImmo().TableIMMOBILISATIONS()), numero).empty()) {
      Avertissement("Ce code existe déjà !");
      return false;
    }
    if (!ControlerValeurComposant(ImNum, Saisie.Valeur)) return false;
  }
  if (!ControlerDates(Saisie)) return false;
  bool historique = true;
  // Answering no does not cancel the operation: the new method is still written, but the history
  // columns keep the earlier change's values.
  if (Operation == dmMethode && DateDe(s, "IM_DECOMP_DATE") == std::floor(Saisie.DateOperation))
    historique = Question("Un changement de méthode a déjà été effectué à cette date. Voulez-vous mettre à jour les "
                          "données de l'historique ?");

  TLigne cible;
  Currency ampraEco, deprecEco, ampraFis, deprecFis;
  // Computed from the untouched row, before the structure's base is reduced. The fiscal shares are
  // used only when Saisie.Fiscal is set.
  Parts(s, false, Saisie.Eco.Base, ampraEco, deprecEco);
  Parts(s, true, Saisie.Fis.Base, ampraFis, deprecFis);
  // Starts as a full copy, so writing it back changes only the figures reduced below.
  TLigne structure = s;
  if (Operation == dmDecomp) {
    // The _ORIG columns keep the computed share of the structure, while EcrireMethode later puts
    // the tab's own amount in IM_DECOMP_AMPRA; the two can differ.
    cible = {{"IM_NUM", numero},
             {"IM_DATE", VarDate{Saisie.Eco.DateDebut}},
             {"IM_LIB", Saisie.Libelle},
             {"IM_VAL", Saisie.Valeur},
             {"IM_TVA", Saisie.Tva},
             {"IM_STRUCT_TYPE", false},
             {"IM_DECOMP_DATE", VarDate{std::floor(Saisie.DateOperation)}},
             {"IM_QTE", 1.0},
             {"IM_VENALE", 0.0},
             {"IM_USAGE", 0.0},
             {"IM_DAA_ID", -1},
             {"IM_NOTES", ""},
             {"IM_DECOMP_AMPRA_ORIG", ampraEco},
             {"IM_DECOMP_AMPRA_DEPREC_ORIG", deprecEco}};
    // Inherited from the structure when present. IM_STRUCT is what ties the component to its
    // structure, and ControlerValeurComposant searches on it. IM_NPCI and IM_CPT_VIR may be
    // replaced further down, so this copy has to come first.
    for (const char* c : {"IM_MONNAIE", "IM_STRUCT", "IM_NPCI", "IM_NPCA", "IM_NPCD", "IM_NPCC", "IM_NPCDEP", "IM_REG",
                          "IM_SEC", "IM_CODETP", "IM_INTIT_ORIG_INT", "IM_COL_TP_1003", "IM_FOUR", "IM_MTMINI",
                          "IM_CODEAMOR", "IM_NEG", "IM_CPT_VIR", "IM_PREV", "IM_30PCTS", "IM_VEH_PART", "IM_VEH_DATE"}) {
      const auto it = s.find(c);
      if (it != s.end()) cible[c] = it->second;
    }
    if (Saisie.Fiscal) {
      cible["IM_DECOMP_AMPRA_ORIG_FIS"] = ampraFis;
      cible["IM_DECOMP_AMPRA_DEPREC_ORIG_FIS"] = deprecFis;
    } else {
      // EcrireMethode is not called for the fiscal side in this case, so the new row must be given
      // its mode here.
      cible["IM_FIS_MODE"] = "N";
      cible["IM_UO_AUTO_FIS"] = true;
    }
    structure["IM_VAL"] = Montant(s, "IM_VAL") - Saisie.Valeur;
    structure["IM_TVA"] = Montant(s, "IM_TVA") - Saisie.Tva;
    structure["IM_ECO_BASE"] = Montant(s, "IM_ECO_BASE") - Saisie.Eco.Base;
    // Subtracts the computed share rather than the amount in the tab. As the share is already
    // rounded, share and remainder add up exactly to the former total, for instance 333.33 and
    // 666.67 for 1000.
    structure["IM_ECO_AMPRA"] = Montant(s, "IM_ECO_AMPRA") - ampraEco;
    structure["IM_AMPRA_DEPREC_ECO"] = Montant(s, "IM_AMPRA_DEPREC_ECO") - deprecEco;
    if (Saisie.Fiscal) {
      structure["IM_FIS_BASE"] = Montant(s, "IM_FIS_BASE") - Saisie.Fis.Base;
      structure["IM_FIS_AMPRA"] = Montant(s, "IM_FIS_AMPRA") - ampraFis;
      structure["IM_AMPRA_DEPREC_FIS"] = Montant(s, "IM_AMPRA_DEPREC_FIS") - deprecFis;
    }
  } else {
    // Starts from the full row, so columns this operation does not touch keep their values.
    cible = s;
    if (historique) {
      cible["IM_DECOMP_DATE"] = VarDate{std::floor(Saisie.DateOperation)};
      // Accumulated amounts as they stood before the change, taken from s because EcrireMethode
      // overwrites them in cible.
      cible["IM_DECOMP_AMPRA_ORIG"] = Montant(s, "IM_ECO_AMPRA");
      cible["IM_DECOMP_AMPRA_DEPREC_ORIG"] = Montant(s, "IM_AMPRA_DEPREC_ECO");
      if (Saisie.Fiscal) {
        cible["IM_DECOMP_AMPRA_ORIG_FIS"] = Montant(s, "IM_FIS_AMPRA");
        cible["IM_DECOMP_AMPRA_DEPREC_ORIG_FIS"] = Montant(s, "IM_AMPRA_DEPREC_FIS");
      }
    }
  }
  const std::string compte = Trim(Saisie.Compte);
  // The former account is remembered only when the account really changes; otherwise IM_CPT_VIR
  // keeps its value.
  if (compte != Texte(s, "IM_NPCI")) cible["IM_CPT_VIR"] = Texte(s, "IM_NPCI");
  cible["IM_NPCI"] = compte;
  if (historique) {
    cible["IM_DECOMP_METHODE"] = std::string(1, Saisie.Methode == 'R' ? 'R' : 'P');
    cible["IM_DECOMP_FIS"] = Saisie.Fiscal;
  }
  // Takes s, not cible, as the source of the history: cible is being overwritten with the new
  // method.
  EcrireMethode(cible, Saisie.Eco, s, false, historique);
  if (Saisie.Fiscal) EcrireMethode(cible, Saisie.Fis, s, true, historique);

  const std::string numeroCible = Operation == dmDecomp ? numero : ImNum;
  const bool ecrit = EcrireOperation(Operation == dmDecomp ? "Décomposition de l'immobilisation" : "Changement de méthode",
                                     [&](TJournalAnnulation& journal) {
    TKELTable& immo = Table(DataModuleBDDImmo().TableIMMOBILISATIONS());
    Parametres(Saisie);
    // Edited back, never deleted: its dependent rows would follow a deletion.
    journal.Noter([&] { ModifierLignes(immo, ImNum, [&](TKELTable& T) { EcrireColonnes(T, s); }); });
    if (Operation == dmDecomp) {
      ModifierLignes(immo, ImNum, [&](TKELTable& T) { EcrireColonnes(T, structure); });
      // Noted before the insertion, so the undo exists even if the insertion fails. The number was
      // checked as unused, so it can remove only the new component.
      journal.Noter([&] { SupprimerLignesImmo(immo, numero); });
      AjouterLigne(immo, cible);
    } else {
      KELBdd::RafraichirTables({&immo});
      ModifierLignes(immo, ImNum, [&](TKELTable& T) { EcrireColonnes(T, cible); });
    }
    TKELTable& eco = Table(DataModuleBDDImmo().TableIMMO_MANUELLES());
    TKELTable& fis = Table(DataModuleBDDImmo().TableIMMO_MANUELLES_FIS());
    const std::vector<TLigne> planEco = LignesImmo(eco, numeroCible), planFis = LignesImmo(fis, numeroCible);
    // The two plans are copied into the undo step because they are locals of this lambda, and the
    // step may run after it has ended.
    journal.Noter([&, planEco, planFis] {
      RestaurerLignes(eco, numeroCible, planEco);
      RestaurerLignes(fis, numeroCible, planFis);
    });
    // Comes last: the row must already hold the new method, and the plans being replaced must
    // already be saved for the undo.
    PlansUO(numeroCible, Saisie);
  });
  if (ecrit) DataModuleBDDImmo().Rafraichir();
  return ecrit;
}

}  // namespace kel
