// The social-charges control (see ChargesSociales.h).
#include "yearend/socialcharges/ChargesSociales.h"

#include <algorithm>
#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/relations/TBlocEcriture.h"
#include "dossier/ModulesAnnexes.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/EcrituresDossier.h"
#include "dossier/context/Monnaies.h"
#include "dossier/context/ParametresDossier.h"
#include "foundation/DocumentRTF.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"

namespace kel {

namespace {

// Compares the social charges booked in the ledger with the contribution lines typed for each
// control, and prints the result. Each control pairs a 43 account with a 645 account or root. Its
// settings and lines are stored through the DB_D_REVISION alias, while balances come from
// DB_D_COMPTA. TSoldesCharges must be loaded first, because CalculerControles and CalculerRatio
// only read the balances it holds. A typed line goes through TDrapeauxCharge::Frappe on input,
// then CalculerLigneCharge, then PosterLigneCharge, which writes it. EditionChargesSociales reads
// the stored lines again and loads its own balances, so it depends on no list built earlier.
constexpr const char* AliasRevision = "DB_D_REVISION";

const KELValSQL& Jet() { return KELValSQLJet::Instance(); }
void Revision(const std::string& Requete) { KELBdd::ExecuterSQL(AliasRevision, Requete); }
// NULL and blanks both come back as an empty string, so callers can compare the result directly
// with trimmed input.
std::string Texte(TKELQuery& Q, const char* Champ) {
  return Q.FieldByName(Champ).IsNull() ? std::string() : Trim(Q.FieldByName(Champ).AsString());
}
int32_t Entier(TKELQuery& Q, const char* Champ) { return Q.FieldByName(Champ).IsNull() ? 0 : Q.FieldByName(Champ).AsInteger(); }
Currency Montant(TKELQuery& Q, const char* Champ) {
  return Q.FieldByName(Champ).IsNull() ? Currency() : Currency::DepuisDouble(Q.FieldByName(Champ).AsFloat());
}
// Keeps NULL apart from zero, which Montant merges. An entry line needs the difference because an
// empty cell must stay empty when it is loaded and saved again.
std::optional<Currency> MontantOuVide(TKELQuery& Q, const char* Champ) {
  if (Q.FieldByName(Champ).IsNull()) return std::nullopt;
  return Currency::DepuisDouble(Q.FieldByName(Champ).AsFloat());
}
// Counterpart of MontantOuVide on writing: an absent value goes back to the table as NULL, not as
// 0.
std::string Litteral(const std::optional<Currency>& V) { return V ? KELValSQL::Monnaie(*V) : std::string("NULL"); }
Currency Valeur(const std::optional<Currency>& V) { return V.value_or(Currency()); }
// A string shorter than the prefix does not match: "64" does not begin with "645". An empty prefix
// matches everything, so callers must rule it out where that matters.
bool Commence(const std::string& S, const std::string& P) { return S.compare(0, P.size(), P) == 0; }
void Avertir(const std::string& Message) { KelMessageDlg::Afficher(Message, mtWarning, mbOKSeul); }
// On an empty table MAX returns NULL, which Entier reads as 0, so the first code is 1. Zero thus
// stays free to mean "not yet saved" in the save functions. Both callers open their write block
// before asking for the code.
int32_t ProchainCode(const char* Table, const char* Colonne) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(AliasRevision, Format("SELECT MAX(%s) AS DERNIER FROM %s", Colonne, Table));
  return (q->Eof() ? 0 : Entier(*q, "DERNIER")) + 1;
}

}  // namespace

// Balances are debit minus credit up to the revision date, kept per account and journal nature.
// That split lets one load serve both inventory choices, since SoldeCompteOuRacine filters on the
// nature afterwards. The list is cleared first, so a reload does not count amounts twice.
void TSoldesCharges::ChargerSoldes() {
  FSoldes.clear();
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA",
      "SELECT LIGNE_ECRITURE.CPT_CODE AS CPT, JOURNAL.JNL_NATURE AS NATURE, SUM(LE_DEB_PIV - LE_CRE_PIV) AS SOLDE FROM (JOURNAL INNER "
      "JOIN ECRITURE ON JOURNAL.JNL_CODE = ECRITURE.JNL_CODE) INNER JOIN LIGNE_ECRITURE ON ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE "
      "WHERE DATESERIAL(ECR_ANNEE, ECR_MOIS, LE_JOUR) <= " +
          Jet().LaDate(DateRevision()) + " GROUP BY LIGNE_ECRITURE.CPT_CODE, JOURNAL.JNL_NATURE");
  for (q->First(); !q->Eof(); q->Next()) FSoldes.emplace_back(Texte(*q, "CPT"), Entier(*q, "NATURE"), Montant(*q, "SOLDE"));
}

// A code beginning with 645 is a root and adds every account under it: "6451" takes in 64510000
// and 64511000. Another code must match the account exactly, so "431" does not pick up 43100000. A
// code with no entries gives zero, as does any code before ChargerSoldes has run.
Currency TSoldesCharges::SoldeCompteOuRacine(const std::string& Code, bool EviterInventaire) const {
  const bool racine = Commence(Code, "645");
  Currency solde;
  for (const auto& [cpt, nature, s] : FSoldes) {
    if (racine ? !Commence(cpt, Code) : cpt != Code) continue;
    // Nature 5 is what the inventory option leaves out; the account's other natures still count.
    if (EviterInventaire && nature == 5) continue;
    solde += s;
  }
  return solde;
}

// The LEFT JOIN keeps a control that has no contribution lines; its sums are then NULL and read as
// zero. The grouping gives one row per control, with MtBxGene and MtBxPat as the totals of its
// stored lines.
std::vector<TControleCharge> CalculerControles(const TSoldesCharges& Soldes, bool EviterInventaire) {
  std::vector<TControleCharge> controles;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      AliasRevision,
      "SELECT PARAM_CHARG_SOCIALES.PAR_CHSOC_CODE AS CODE, PAR_CHSOC_CPT43, PAR_CHSOC_CPT645, PAR_CHSOC_LIB, SUM(CHSOC_MONTANTG) AS MtG, "
      "SUM(CHSOC_MONTANTP) AS MtP FROM PARAM_CHARG_SOCIALES LEFT JOIN CHARGES_SOCIALES ON PARAM_CHARG_SOCIALES.PAR_CHSOC_CODE = "
      "CHARGES_SOCIALES.PAR_CHSOC_CODE GROUP BY PARAM_CHARG_SOCIALES.PAR_CHSOC_CODE, PAR_CHSOC_CPT43, PAR_CHSOC_CPT645, PAR_CHSOC_LIB "
      "ORDER BY PAR_CHSOC_CPT43");
  for (q->First(); !q->Eof(); q->Next()) {
    TControleCharge c;
    c.Code = Entier(*q, "CODE");
    c.Cpt43 = Texte(*q, "PAR_CHSOC_CPT43");
    c.Cpt645 = Texte(*q, "PAR_CHSOC_CPT645");
    c.Lib = Texte(*q, "PAR_CHSOC_LIB");
    c.Solde43 = Soldes.SoldeCompteOuRacine(c.Cpt43, EviterInventaire);
    c.Solde645 = Soldes.SoldeCompteOuRacine(c.Cpt645, EviterInventaire);
    c.MtBxGene = Montant(*q, "MtG");
    c.MtBxPat = Montant(*q, "MtP");
    controles.push_back(std::move(c));
  }
  // Replaces the order of the query: by 645 account, then 43 account, then code. The code settles
  // ties, so two controls on the same pair of accounts keep a stable order between rebuilds.
  std::sort(controles.begin(), controles.end(), [](const TControleCharge& a, const TControleCharge& b) {
    return a.Cpt645 != b.Cpt645 ? a.Cpt645 < b.Cpt645 : a.Cpt43 != b.Cpt43 ? a.Cpt43 < b.Cpt43 : a.Code < b.Code;
  });
  return controles;
}

// Adds balances already held by the controls, so the inventory choice is the one in force when
// each of them was filled.
Currency TotalChargesPP(const std::vector<TControleCharge>& Controles) {
  Currency total;
  for (const TControleCharge& c : Controles) total += c.Solde645;
  return total;
}

// Gives charges as a percentage of remuneration: 4200 against 10000 gives 42 followed by " %".
// Remuneration is the sum over the accounts of ComptesRemuneration, read again at each call.
std::string CalculerRatio(const TSoldesCharges& Soldes, bool EviterInventaire, Currency TotalCharges, Currency* TotalRemuneration) {
  Currency remuneration;
  for (const std::string& cpt : ComptesRemuneration()) remuneration += Soldes.SoldeCompteOuRacine(cpt, EviterInventaire);
  // Written before the zero test, so the caller gets the total even when no ratio can be given.
  // The test itself avoids a division by zero and returns an empty string.
  if (TotalRemuneration != nullptr) *TotalRemuneration = remuneration;
  if (remuneration == Currency()) return {};
  const Currency ratio = KELFormater::ArrondiMonnetaire(TotalCharges.EnDouble() / remuneration.EnDouble() * 100.0);
  return CurrToStr(ratio) + " %";
}

// Checks run from cheapest to most costly, and nothing is written until all have passed and the
// user has agreed. False means refused or declined, with Controle untouched. True with Disparu set
// means the control to modify no longer existed, and Controle is untouched there too.
bool EnregistrerControle(const TSaisieControle& Saisie, TControleCharge& Controle, bool* Disparu) {
  if (Disparu != nullptr) *Disparu = false;
  const std::string cpt43 = Trim(Saisie.Cpt43), racine = Trim(Saisie.Cpt645);
  if (cpt43.empty() || racine.empty()) {
    Avertir("Au moins un champ n'est pas renseigné !");
    return false;
  }
  if (!Commence(racine, "645")) {
    Avertir("Ce compte de charges(ou racine) n'est pas valide (type 645 requis) !");
    return false;
  }
  if (!Commence(cpt43, "43")) {
    Avertir("Ce compte  d'organisme n'est pas valide (type 43 requis) !");
    return false;
  }
  // Declared outside the block because the question is asked only after the query is released and
  // the 645 check has passed. A repeated 43 account can be accepted by the user; a charge account
  // already covered cannot.
  bool memeOrganisme = false;
  {
    std::unique_ptr<TKELQuery> q =
        KELBdd::CreerRequete(AliasRevision, "SELECT PAR_CHSOC_CODE, PAR_CHSOC_CPT43, PAR_CHSOC_CPT645 FROM PARAM_CHARG_SOCIALES");
    bool descendant = false;
    for (q->First(); !q->Eof(); q->Next()) {
      // The control being modified must not be found as its own duplicate. For a new control
      // Saisie.Code is 0, which matches no code given out by ProchainCode.
      if (Entier(*q, "PAR_CHSOC_CODE") == Saisie.Code) continue;
      // Looks for stored accounts equal to or below the typed root: typing 6451 is refused when
      // 6451 or 64510000 is already there.
      if (Commence(Texte(*q, "PAR_CHSOC_CPT645"), racine)) descendant = true;
      if (Texte(*q, "PAR_CHSOC_CPT43") == cpt43) memeOrganisme = true;
    }
    if (descendant) {
      Avertir("Ce compte de charges(ou racine, ou compte(s) descendant(s))\r\nest déjà présent dans la liste des contrôles !");
      return false;
    }
  }
  if (memeOrganisme &&
      KelMessageDlg::Afficher("Ce compte d'organisme est déjà présent dans la liste des contrôles !\r\nEtes-vous sur de vouloir selectionner celui-ci ?",
                              mtWarning, mbYesNo) != mrYes)
    return false;
  // Every journal counts here; the next rebuild of the list applies the inventory choice.
  const TDateTime revision = DateRevision();
  Currency solde43 = SoldeEcrituresPeriode(cpt43, true, "", "", 0, revision), solde645;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT CPT_CODE FROM COMPTE ORDER BY CPT_CODE");
    // The balance function is called with one account at a time, so the root is expanded through
    // the chart of accounts. With root 6451, accounts 64510000 and 64511000 are each added.
    for (q->First(); !q->Eof(); q->Next()) {
      const std::string cpt = Texte(*q, "CPT_CODE");
      if (Commence(cpt, racine)) solde645 += SoldeEcrituresPeriode(cpt, true, "", "", 0, revision);
    }
  }
  TBlocEcriture bloc = TBlocEcriture::SurBase(DataModuleBDDGuideRev().DatabaseD_REVISION(), true);
  int32_t code = Saisie.Code;
  // Code 0 creates the control, with DAA_ID at -1, the value used for "no document". Modifying
  // leaves DAA_ID alone, so a linked document survives a change of accounts or label.
  if (code == 0) {
    code = ProchainCode("PARAM_CHARG_SOCIALES", "PAR_CHSOC_CODE");
    Revision(Format("INSERT INTO PARAM_CHARG_SOCIALES (PAR_CHSOC_CODE, PAR_CHSOC_CPT645, PAR_CHSOC_CPT43, PAR_CHSOC_LIB, DAA_ID) VALUES "
                    "(%d, %s, %s, %s, -1)",
                    code, Jet().Texte(racine).c_str(), Jet().Texte(cpt43).c_str(), Jet().Texte(Saisie.Lib).c_str()));
  } else {
    // The row may have been deleted since the list was shown, and an UPDATE would then change
    // nothing without a word. Counting first lets the caller learn of it through Disparu.
    if (KELBdd::CompterNbEnregRequete(AliasRevision, Format("SELECT PAR_CHSOC_CODE FROM PARAM_CHARG_SOCIALES WHERE PAR_CHSOC_CODE = %d", code)) == 0) {
      KelMessageDlg::Afficher("Erreur ! Impossible de modifier l'enregistrement", mtError, mbOKSeul);
      if (Disparu != nullptr) *Disparu = true;
      return true;
    }
    Revision(Format("UPDATE PARAM_CHARG_SOCIALES SET PAR_CHSOC_CPT645 = %s, PAR_CHSOC_CPT43 = %s, PAR_CHSOC_LIB = %s WHERE PAR_CHSOC_CODE = %d",
                    Jet().Texte(racine).c_str(), Jet().Texte(cpt43).c_str(), Jet().Texte(Saisie.Lib).c_str(), code));
  }
  bloc.Terminer();
  // The caller's control changes only once the block is finished. MtBxGene and MtBxPat are not
  // touched, since saving the settings does not alter the contribution lines.
  Controle.Code = code;
  Controle.Cpt43 = cpt43;
  Controle.Cpt645 = racine;
  Controle.Lib = Saisie.Lib;
  Controle.Solde43 = solde43;
  Controle.Solde645 = solde645;
  return true;
}

// Contribution lines go before their control, inside one block, so that no line is left attached
// to a deleted code.
void SupprimerControle(int32_t Code) {
  TBlocEcriture bloc = TBlocEcriture::SurBase(DataModuleBDDGuideRev().DatabaseD_REVISION(), true);
  Revision(Format("DELETE FROM CHARGES_SOCIALES WHERE PAR_CHSOC_CODE = %d", Code));
  Revision(Format("DELETE FROM PARAM_CHARG_SOCIALES WHERE PAR_CHSOC_CODE = %d", Code));
  bloc.Terminer();
}

std::vector<std::string> ComptesRemuneration() {
  std::vector<std::string> comptes;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(AliasRevision, "SELECT PAR_CHARGREM_CPT FROM PARAM_CHARGES_REM ORDER BY PAR_CHARGREM_CPT");
  for (q->First(); !q->Eof(); q->Next()) {
    const std::string c = Texte(*q, "PAR_CHARGREM_CPT");
    if (!c.empty()) comptes.push_back(c);
  }
  return comptes;
}

// Replaces the whole list: the old accounts are deleted and the new ones inserted in one block. An
// empty list leaves the table empty, and CalculerRatio then returns an empty string.
void EnregistrerComptesRemuneration(const std::vector<std::string>& Comptes) {
  TBlocEcriture bloc = TBlocEcriture::SurBase(DataModuleBDDGuideRev().DatabaseD_REVISION(), true);
  Revision("DELETE FROM PARAM_CHARGES_REM");
  for (const std::string& c : Comptes) Revision("INSERT INTO PARAM_CHARGES_REM (PAR_CHARGREM_CPT) VALUES (" + Jet().Texte(c) + ")");
  bloc.Terminer();
}

// Records what was really typed, so that merely passing through a cell recalculates no amount. The
// base feeds both amounts and raises both flags; a rate raises only its own; typing an amount
// raises none.
void TDrapeauxCharge::Frappe(TCelluleCharge Cellule) {
  if (Cellule == ccBase || Cellule == ccTauxG) CalculTauxG = true;
  if (Cellule == ccBase || Cellule == ccTauxP) CalculTauxP = true;
}

// Applies a percentage to a base in integer arithmetic: 10 on 200 gives 20. Both raw values carry
// the scale Echelle, so the product is divided by Echelle for one of them and by 100 for the
// percentage. The 128-bit product cannot overflow, whatever the two 64-bit values.
Currency MontantTaux(Currency Taux, Currency Base) {
  const __int128 produit = static_cast<__int128>(Taux.Brut()) * Base.Brut();
  const __int128 diviseur = static_cast<__int128>(Currency::Echelle) * 100;
  const __int128 moitie = diviseur / 2;
  // Integer division truncates toward zero, so half the divisor is added to the absolute value and
  // the sign put back. Exact halves move away from zero: 0.5 raw unit becomes 1 and -0.5 becomes
  // -1.
  const __int128 q = produit >= 0 ? (produit + moitie) / diviseur : -((-produit + moitie) / diviseur);
  return Currency::DepuisBrut(static_cast<int64_t>(q));
}

// Reconciles base, rates and amounts when a cell is left. Leaving the base or a rate recomputes
// the flagged amounts; leaving an amount keeps it and questions the rate instead. The order
// matters, because the final test on the base relies on rates that may just have been cleared.
void CalculerLigneCharge(TLigneCharge& L, TCelluleCharge Quittee, TDrapeauxCharge& D) {
  const Currency zero;
  if (Quittee == ccBase || Quittee == ccTauxG || Quittee == ccTauxP) {
    if (D.CalculTauxG) {
      // Without a usable rate the global amount takes the base itself: base 1000 and no rate give
      // 1000. An empty base also empties the amount.
      if (Valeur(L.Base) != zero && Valeur(L.TauxG) != zero) L.MontantG = MontantTaux(*L.TauxG, *L.Base);
      else L.MontantG = L.Base;
    }
    // Unlike the global side, a missing patronal rate gives zero rather than the base. With a zero
    // or empty base, the patronal amount already entered is kept.
    if (D.CalculTauxP && Valeur(L.Base) != zero) L.MontantP = MontantTaux(Valeur(L.TauxP), *L.Base);
  }
  // A typed amount may differ from the computed one by up to 2 units, which leaves room for
  // rounding. With base 1000 and rate 10, typing 102 keeps the rate, while 103 sets it to zero
  // because it no longer explains the amount.
  const auto ecartTaux = [&](std::optional<Currency>& Taux, const std::optional<Currency>& Mt) {
    if (Valeur(L.Base) == zero || Valeur(Taux) == zero) return;
    Currency ecart = Valeur(Mt) - MontantTaux(*Taux, *L.Base);
    if (ecart < zero) ecart = -ecart;
    if (ecart > Currency::DepuisEntier(2)) Taux = zero;
  };
  if (Quittee == ccMontantG) ecartTaux(L.TauxG, L.MontantG);
  if (Quittee == ccMontantP) ecartTaux(L.TauxP, L.MontantP);
  // With both rates at zero, a base that equals neither amount explains nothing and is set to
  // zero. Base 1000 with a typed global amount of 150 loses its base, while base 1000 with amount
  // 1000 keeps it.
  if ((Valeur(L.MontantG) != zero || Valeur(L.MontantP) != zero) && Valeur(L.TauxG) == zero && Valeur(L.TauxP) == zero &&
      Valeur(L.Base) != Valeur(L.MontantG) && Valeur(L.Base) != Valeur(L.MontantP))
    L.Base = zero;
  // The flags cover one departure from a cell; without this reset, the next one would recompute
  // amounts with nothing typed.
  D = TDrapeauxCharge();
}

std::vector<TLigneCharge> ChargerLignesCharge(int32_t IdControle) {
  std::vector<TLigneCharge> lignes;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      AliasRevision, Format("SELECT CHSOC_CODE, CHSOC_CODEDUCS, CHSOC_LIB, CHSOC_BASE, CHSOC_TAUXG, CHSOC_MONTANTG, CHSOC_TAUXP, "
                            "CHSOC_MONTANTP FROM CHARGES_SOCIALES WHERE PAR_CHSOC_CODE = %d ORDER BY CHSOC_CODE",
                            IdControle));
  for (q->First(); !q->Eof(); q->Next()) {
    TLigneCharge l;
    l.Id = Entier(*q, "CHSOC_CODE");
    l.Code = Texte(*q, "CHSOC_CODEDUCS");
    l.Libelle = Texte(*q, "CHSOC_LIB");
    l.Base = MontantOuVide(*q, "CHSOC_BASE");
    l.TauxG = MontantOuVide(*q, "CHSOC_TAUXG");
    l.MontantG = MontantOuVide(*q, "CHSOC_MONTANTG");
    l.TauxP = MontantOuVide(*q, "CHSOC_TAUXP");
    l.MontantP = MontantOuVide(*q, "CHSOC_MONTANTP");
    lignes.push_back(std::move(l));
  }
  return lignes;
}

// Returns false for a blank line as well as for a refusal; only a refusal fills Refus, so the
// caller can drop a blank line silently. The line is passed by reference and comes back with its
// recalculated values.
bool PosterLigneCharge(int32_t IdControle, TLigneCharge& Ligne, TCelluleCharge Cellule, TDrapeauxCharge& Drapeaux, std::string* Refus) {
  if (Refus != nullptr) Refus->clear();
  if (Ligne.Vide()) return false;
  const auto refuser = [&](const char* Message) {
    Avertir(Message);
    if (Refus != nullptr) *Refus = Message;
    return false;
  };
  if (Trim(Ligne.Code).empty()) return refuser("Le code ligne est obligatoire !");
  // Tests presence, not value: a global amount of 0 is accepted, an empty one is not.
  if (!Ligne.MontantG) return refuser("Vous devez au moins renseigner un montant global !");
  CalculerLigneCharge(Ligne, Cellule, Drapeaux);
  TBlocEcriture bloc = TBlocEcriture::SurBase(DataModuleBDDGuideRev().DatabaseD_REVISION(), true);
  int32_t id = Ligne.Id;
  // A new line is first inserted with its two keys only, then filled by the same UPDATE as an
  // existing one, so the column list is kept in a single place.
  if (id == 0) {
    id = ProchainCode("CHARGES_SOCIALES", "CHSOC_CODE");
    Revision(Format("INSERT INTO CHARGES_SOCIALES (CHSOC_CODE, PAR_CHSOC_CODE) VALUES (%d, %d)", id, IdControle));
  }
  Revision(Format("UPDATE CHARGES_SOCIALES SET CHSOC_CODEDUCS = %s, CHSOC_LIB = %s, CHSOC_BASE = %s, CHSOC_TAUXG = %s, CHSOC_MONTANTG = %s, "
                  "CHSOC_TAUXP = %s, CHSOC_MONTANTP = %s WHERE CHSOC_CODE = %d",
                  Jet().Texte(Ligne.Code).c_str(), Jet().Texte(Ligne.Libelle).c_str(), Litteral(Ligne.Base).c_str(), Litteral(Ligne.TauxG).c_str(),
                  Litteral(Ligne.MontantG).c_str(), Litteral(Ligne.TauxP).c_str(), Litteral(Ligne.MontantP).c_str(), id));
  bloc.Terminer();
  // Set after the block is finished: if a write throws, a new line keeps Id 0 and the next attempt
  // inserts it instead of updating a missing row.
  Ligne.Id = id;
  return true;
}

void SupprimerLigneCharge(int32_t Id) {
  // An Id of 0 marks a line never saved, so there is nothing to delete.
  if (Id == 0) return;
  Revision(Format("DELETE FROM CHARGES_SOCIALES WHERE CHSOC_CODE = %d", Id));
}

// Ecart is the typed patronal total minus the given balance: 980 against 1000 gives -20. Empty
// amounts count as zero.
TTotauxCharge TotauxLignesCharge(const std::vector<TLigneCharge>& Lignes, Currency SoldePatr) {
  TTotauxCharge t;
  for (const TLigneCharge& l : Lignes) {
    t.TheoriqueG += Valeur(l.MontantG);
    t.TheoriqueP += Valeur(l.MontantP);
  }
  t.Ecart = t.TheoriqueP - SoldePatr;
  return t;
}

namespace {

// The justification may be stored as RTF or plain text, told apart by the opening "{\rtf". If the
// RTF reader throws, the raw text is printed rather than stopping the whole edition.
std::string TexteJustification(const std::string& Texte) {
  if (Texte.rfind("{\\rtf", 0) != 0) return Trim(Texte);
  try {
    return Trim(LireDocumentRTF(Texte).TexteVisible());
  } catch (const std::exception&) {
    return Trim(Texte);
  }
}
// Splits on line feeds and ignores carriage returns. Blank lines inside the text are kept, but a
// final line feed adds no row: "a\r\n\r\nb\r\n" gives "a", "" and "b". An empty text gives no row.
std::vector<std::string> LignesTexte(const std::string& Texte) {
  std::vector<std::string> lignes;
  std::string l;
  for (char c : Texte) {
    if (c == '\r') continue;
    if (c == '\n') {
      lignes.push_back(l);
      l.clear();
    } else {
      l += c;
    }
  }
  if (!l.empty()) lignes.push_back(l);
  return lignes;
}
std::string Ratio(Currency Charges, Currency Remuneration) {
  if (Remuneration == Currency()) return {};
  return CurrToStr(KELFormater::ArrondiMonnetaire(Charges.EnDouble() / Remuneration.EnDouble() * 100.0)) + " %";
}

}  // namespace

// Trouve tells a missing control from one without a document. A NULL DAA_ID is read as -1, so both
// stored forms of "no document" look the same to callers.
TDocumentControle DocumentControle(int32_t Code) {
  TDocumentControle d;
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete(AliasRevision, Format("SELECT DAA_ID, DOC_INCLUS_DA FROM PARAM_CHARG_SOCIALES WHERE PAR_CHSOC_CODE = %d", Code));
  if (q->Eof()) return d;
  d.Trouve = true;
  d.DaaId = q->FieldByName("DAA_ID").IsNull() ? -1 : q->FieldByName("DAA_ID").AsInteger();
  d.InclusDA = !q->FieldByName("DOC_INCLUS_DA").IsNull() && q->FieldByName("DOC_INCLUS_DA").AsBoolean();
  return d;
}

void LierDocumentControle(int32_t Code, int32_t DaaId) {
  // A negative identifier would store the "no document" value, so it is ignored; removing a link
  // goes through SupprimerLienDocumentControle, which also clears the inclusion flag.
  if (DaaId < 0) return;
  Revision(Format("UPDATE PARAM_CHARG_SOCIALES SET DAA_ID = %d WHERE PAR_CHSOC_CODE = %d", DaaId, Code));
}

void SupprimerLienDocumentControle(int32_t Code) {
  Revision(Format("UPDATE PARAM_CHARG_SOCIALES SET DAA_ID = -1, DOC_INCLUS_DA = %s WHERE PAR_CHSOC_CODE = %d", Jet().Booleen(false).c_str(), Code));
}

// A NULL flag is read as false, so the first call sets it to true. A missing control changes
// nothing.
void InverserDossierAnnuelControle(int32_t Code) {
  const TDocumentControle d = DocumentControle(Code);
  if (!d.Trouve) return;
  Revision(Format("UPDATE PARAM_CHARG_SOCIALES SET DOC_INCLUS_DA = %s WHERE PAR_CHSOC_CODE = %d", Jet().Booleen(!d.InclusDA).c_str(), Code));
}

// The INNER JOIN leaves out controls without contribution lines, so their 645 balance is missing
// from the final Charges total too. With no line at all it returns false and Edition keeps its
// former content.
bool EditionChargesSociales(bool EviteEcrInv, TEditionTableau& Edition) {
  struct TLigneEdition {
    bool Cotis = false;
    std::string Code, Lib, Cpt43, Cpt645, LibCtrl, Justif;
    Currency Base, TauxG, TauxP, MtG, MtP;
  };
  std::vector<TLigneEdition> lignes;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        AliasRevision,
        "SELECT CHSOC_COTIS, CHSOC_BASE, CHSOC_CODEDUCS, CHSOC_LIB, CHSOC_TAUXG, CHSOC_TAUXP, CHSOC_MONTANTG, CHSOC_MONTANTP, PAR_CHSOC_CPT43, "
        "PAR_CHSOC_CPT645, PAR_CHSOC_JUSTIF, PAR_CHSOC_LIB FROM PARAM_CHARG_SOCIALES INNER JOIN CHARGES_SOCIALES ON "
        "PARAM_CHARG_SOCIALES.PAR_CHSOC_CODE = CHARGES_SOCIALES.PAR_CHSOC_CODE ORDER BY PAR_CHSOC_CPT645, CHSOC_CODE");
    for (q->First(); !q->Eof(); q->Next()) {
      TLigneEdition l;
      l.Cotis = !q->FieldByName("CHSOC_COTIS").IsNull() && q->FieldByName("CHSOC_COTIS").AsBoolean();
      l.Code = Texte(*q, "CHSOC_CODEDUCS");
      l.Lib = Texte(*q, "CHSOC_LIB");
      l.Base = Montant(*q, "CHSOC_BASE");
      l.TauxG = Montant(*q, "CHSOC_TAUXG");
      l.TauxP = Montant(*q, "CHSOC_TAUXP");
      l.MtG = Montant(*q, "CHSOC_MONTANTG");
      l.MtP = Montant(*q, "CHSOC_MONTANTP");
      l.Cpt43 = Texte(*q, "PAR_CHSOC_CPT43");
      l.Cpt645 = Texte(*q, "PAR_CHSOC_CPT645");
      l.LibCtrl = Texte(*q, "PAR_CHSOC_LIB");
      l.Justif = q->FieldByName("PAR_CHSOC_JUSTIF").IsNull() ? std::string() : q->FieldByName("PAR_CHSOC_JUSTIF").AsString();
      lignes.push_back(std::move(l));
    }
  }
  if (lignes.empty()) return false;
  TSoldesCharges soldes;
  soldes.ChargerSoldes();
  std::vector<std::pair<std::string, std::string>> notes;
  {
    std::unique_ptr<TKELQuery> q =
        KELBdd::CreerRequete("DB_D_COMPTA", "SELECT CPT_CODE, NC_NOTE FROM NOTES_COMPTE WHERE CPT_CODE LIKE \"645*\" AND NC_EXE = 0 ORDER BY CPT_CODE, NC_CODE");
    for (q->First(); !q->Eof(); q->Next())
      notes.emplace_back(Texte(*q, "CPT_CODE"), q->FieldByName("NC_NOTE").IsNull() ? std::string() : q->FieldByName("NC_NOTE").AsString());
  }
  // Both helpers return display text. A rate that formats to nothing stays blank instead of
  // printing a lone "%".
  const auto mt = [](Currency C) { return KELFormater::Nombre(C, ktcMonnetaire); };
  const auto taux = [](Currency C) {
    const std::string t = KELFormater::Nombre(C, ktcPourcentage);
    return t.empty() ? t : t + "%";
  };
  TEditionTableau& e = Edition;
  // Clears a table used before, so its rows and headings do not mix with the new ones. Each row
  // added below has seven cells, matching the seven columns.
  e = TEditionTableau();
  e.Titre = "Contrôle des charges sociales";
  e.Cabinet = RaisonSocialeCabinet();
  e.Dossier = Format(" %s - %s", RepertoireDossierEnCours().c_str(), NomDossier().c_str());
  if (!DossierNonExprimeEnEuro()) e.EnTetes.push_back("Exprimé en " + LibelleMonnaie(MonnaieDossier()));
  e.EnTetes.push_back(LibellePeriodeTraitement());
  e.EnTetes.push_back(EviteEcrInv ? "Les soldes N ne tiennent pas compte des écritures d'inventaires"
                                  : "Les soldes N tiennent compte des écritures d'inventaires");
  e.Colonnes = {{"Code", 18}, {"Libellé", 52}, {"Base", 22, true}, {"Taux Global", 18, true}, {"Montant Global", 24, true},
                {"Taux Patronal", 18, true}, {"Montant Patronal", 24, true}};
  e.Pied = RaisonSocialeCabinet();
  e.PiedDateHeure = true;
  Currency total645N, total645Nm1;
  for (size_t i = 0; i < lignes.size();) {
    const TLigneEdition& premiere = lignes[i];
    e.Lignes.push_back({premiere.Cpt645, premiere.LibCtrl, "", "", "", "", ""});
    Currency totalG, totalP;
    size_t j = i;
    // The first pass always matches its own line, so j ends beyond i and the outer loop moves
    // forward.
    for (; j < lignes.size() && lignes[j].Cpt645 == premiere.Cpt645; ++j) {
      const TLigneEdition& l = lignes[j];
      // Base and rates are printed only when Cotis is set; otherwise the line shows its two
      // amounts alone.
      e.Lignes.push_back({l.Code, l.Lib, mt(l.Cotis ? l.Base : Currency()), l.Cotis ? taux(l.TauxG) : "", mt(l.MtG), l.Cotis ? taux(l.TauxP) : "",
                          mt(l.MtP)});
      totalG += l.MtG;
      totalP += l.MtP;
    }
    // The inventory choice applies to the current-year balances only; the prior-year call takes no
    // such option.
    const Currency s43 = soldes.SoldeCompteOuRacine(premiere.Cpt43, EviteEcrInv), s645 = soldes.SoldeCompteOuRacine(premiere.Cpt645, EviteEcrInv);
    const Currency n1_43 = SoldeCompteNMoins(1, premiere.Cpt43), n1_645 = SoldeCompteNMoins(1, premiere.Cpt645);
    e.Lignes.push_back({"", "Total théorique", "", "", mt(totalG), "", mt(totalP)});
    // The amount columns are reused here: the 43 balance stands under the global total and the 645
    // balance under the patronal total. The gap compares the patronal side only.
    e.Lignes.push_back({"", "Solde", "", "", mt(s43), "", mt(s645)});
    e.Lignes.push_back({"", "Solde N-1", "", "", mt(n1_43), "", mt(n1_645)});
    e.Lignes.push_back({"", "Ecart", "", "", "", "", mt(totalP - s645)});
    total645N += s645;
    total645Nm1 += n1_645;
    for (const auto& [cpt, note] : notes) {
      // Notes are selected by the same root rule as the balances, so root 6451 prints the note of
      // 64510000. Blank notes get no heading.
      if (!Commence(cpt, premiere.Cpt645) || Trim(note).empty()) continue;
      e.Lignes.push_back({"", "Note du compte " + cpt + ": ", "", "", "", "", ""});
      for (const std::string& l : LignesTexte(note)) e.Lignes.push_back({"", l, "", "", "", "", ""});
    }
    const std::string justif = TexteJustification(premiere.Justif);
    for (const std::string& l : LignesTexte(justif)) e.Lignes.push_back({"", l, "", "", "", "", ""});
    i = j;
  }
  Currency remN, remNm1;
  for (const std::string& c : ComptesRemuneration()) {
    remN += soldes.SoldeCompteOuRacine(c, EviteEcrInv);
    remNm1 += SoldeCompteNMoins(1, c);
  }
  // The closing block uses the two amount columns for years N and N-1. A year with zero
  // remuneration gets a blank ratio.
  e.Lignes.push_back({"", "", "", "", "N", "", "N-1"});
  e.Lignes.push_back({"", "Charges", "", "", mt(total645N), "", mt(total645Nm1)});
  e.Lignes.push_back({"", "Rémunération", "", "", mt(remN), "", mt(remNm1)});
  e.Lignes.push_back({"", "Ratio", "", "", Ratio(total645N, remN), "", Ratio(total645Nm1, remNm1)});
  return true;
}

}  // namespace kel
