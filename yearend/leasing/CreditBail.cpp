/*
 * Loads a leasing contract with its second asset, vehicle and other elements from the revision
 * database, and derives its year-end figures from the payment schedule. Setting the contract
 * number runs Rafraichir, which overwrites the fields in memory; the schedule belongs to
 * FEcheancier, which is built on this same contract object. The year figures either sum schedule
 * lines by Millesime (0 for the current year, negative before, positive after) or pick one line
 * around a reference date and keep its share. The functions at the end read the default accounts
 * and check a stored schedule without needing a contract object.
 */
#include "yearend/leasing/CreditBail.h"

#include <cmath>

#include "accounting/ValeursRevision.h"
#include "assets/database/DataModuleBDDImmo.h"
#include "data/KELBdd.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/Monnaies.h"
#include "foundation/Conversions.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"
#include "yearend/leasing/OutilsCreditBail.h"

namespace kel {

using creditbail::Arrondi;
using creditbail::BaseRevision;
using creditbail::FiltreContrat;

namespace {

// Adds amounts and nothing else: the number, dates and Millesime of the result are those of the
// Total passed in. Both totals are built from L's components, not from L's own totals, so a line
// whose totals were not filled in still adds up correctly.
TLigneEcheance SommeLignes(TLigneEcheance Total, const TLigneEcheance& L) {
  Total.Cbe_Mt_Loyer = Arrondi(Total.Cbe_Mt_Loyer + L.Cbe_Mt_Loyer);
  Total.Cbe_Mt_TVA_Loyer = Arrondi(Total.Cbe_Mt_TVA_Loyer + L.Cbe_Mt_TVA_Loyer);
  Total.Cbe_Mt_Assur = Arrondi(Total.Cbe_Mt_Assur + L.Cbe_Mt_Assur);
  Total.Cbe_Mt_Elem = Arrondi(Total.Cbe_Mt_Elem + L.Cbe_Mt_Elem);
  Total.Cbe_Mt_TVA_Elem = Arrondi(Total.Cbe_Mt_TVA_Elem + L.Cbe_Mt_TVA_Elem);
  // Insurance carries no VAT column, so the VAT total covers the rent and the other elements.
  Total.TotalTVA = Arrondi(Total.TotalTVA + L.Cbe_Mt_TVA_Loyer + L.Cbe_Mt_TVA_Elem);
  Total.TotalLigne = Arrondi(Total.TotalLigne + L.Cbe_Mt_Loyer + L.Cbe_Mt_TVA_Loyer + L.Cbe_Mt_Assur + L.Cbe_Mt_Elem +
                             L.Cbe_Mt_TVA_Elem);
  return Total;
}

// Run after a line's amounts have been scaled or converted one by one. Rebuilding the totals keeps
// them equal to the sum of the amounts shown, which scaling the old totals would not ensure after
// rounding.
TLigneEcheance AvecTotaux(TLigneEcheance L) {
  L.TotalTVA = Arrondi(L.Cbe_Mt_TVA_Loyer + L.Cbe_Mt_TVA_Elem);
  L.TotalLigne = Arrondi(L.Cbe_Mt_Loyer + L.Cbe_Mt_TVA_Loyer + L.Cbe_Mt_Assur + L.Cbe_Mt_Elem + L.Cbe_Mt_TVA_Elem);
  return L;
}

// Taux is a percentage: 250 at 20 gives 50. A zero or negative rate gives no VAT.
Currency TVAElement(Currency Montant, Currency Taux) {
  if (Taux <= Currency()) return Currency();
  return Arrondi(Currency::DepuisDouble(Montant.EnDouble() * Taux.EnDouble() / 100));
}

bool BaseImmoOuverte() { return DataModuleBDDImmo().DatabaseD_IMMO().Connected(); }

// The asset number as read, dropped when the open fixed-asset register no longer has it.
std::string ImmoVerifiee(const std::string& ImNum) {
  const std::string numero = Trim(ImNum);
  // With the register closed nothing can be checked, so the number is kept as it is. Dropping it
  // affects the loaded object; the stored row is not updated.
  if (numero.empty() || !BaseImmoOuverte()) return numero;
  return KELBdd::ExisteValeur("DB_D_IMMO", "IMMOBILISATIONS", "IM_NUM", numero) ? numero : std::string();
}

// Turns a value into an SQL text literal. Values joined to a statement by hand must pass through
// here, or a quote inside them would break the statement.
std::string Texte(const std::string& Valeur) { return KELValSQLJet::Instance().Texte(Valeur); }

}  // namespace

// ---- Lists --------------------------------------------------------------------------------------------------

void TListeEcheance::Ajouter(const TLigneEcheance& Valeur) {
  FLignes.push_back(Valeur);
  // The total is recomputed over the whole list on each change, so it matches the lines after
  // every method that alters them.
  CalculerTotal();
}

TLigneEcheance TListeEcheance::Lire(int32_t Index) const {
  // An index outside the list gives a blank line, not an exception, unlike
  // TListeAutreElement::Lire. A caller must look at the line's content to notice it.
  if (Index < 0 || Index >= Count()) return TLigneEcheance{};
  return FLignes[static_cast<size_t>(Index)];
}

void TListeEcheance::Modifier(const TLigneEcheance& Valeur) {
  if (Valeur.Cbe_Numero < 0 || Valeur.Cbe_Numero >= Count())
    throw EGestion("Ligne d'échéancier " + std::to_string(Valeur.Cbe_Numero) + " inexistante !");
  FLignes[static_cast<size_t>(Valeur.Cbe_Numero)] = Valeur;
  CalculerTotal();
}

void TListeEcheance::ToutSupprimer() {
  FLignes.clear();
  CalculerTotal();
}

void TListeEcheance::CalculerTotal() {
  // Starts from a blank line, so no number or date of a real line ends up in the total.
  FTotal = TLigneEcheance{};
  for (const TLigneEcheance& l : FLignes) FTotal = SommeLignes(FTotal, l);
}

void TListeAutreElement::Ajouter(const TLigneAutreElement& Valeur) {
  FElements.push_back(Valeur);
  CalculerTotal();
}

TLigneAutreElement TListeAutreElement::Lire(int32_t Index) const {
  if (Index < 0 || Index >= Count()) throw EGestion("Indice de liste hors limites (" + std::to_string(Index) + ")");
  return FElements[static_cast<size_t>(Index)];
}

void TListeAutreElement::Modifier(int32_t Index, const TLigneAutreElement& Valeur) {
  if (Index < 0 || Index >= Count()) throw EGestion("Indice de liste hors limites (" + std::to_string(Index) + ")");
  FElements[static_cast<size_t>(Index)] = Valeur;
  CalculerTotal();
}

// Changes the elements in place, so a second call converts amounts already converted. The VAT
// amounts are converted directly, not recomputed from the rate.
void TListeAutreElement::Convertir(char Monnaie) {
  for (TLigneAutreElement& e : FElements)
    for (Currency* m : {&e.Cbae_Mt_1, &e.Cbae_Mt_2, &e.Mt_TVA_1, &e.Mt_TVA_2}) *m = ConvertirMontantMonnaie(Monnaie, *m);
  CalculerTotal();
}

// Also in place: two calls apply both shares one after the other. Work on a copy when the full
// amounts are still needed.
void TListeAutreElement::Proratiser(const TProrata& P) {
  for (TLigneAutreElement& e : FElements)
    for (Currency* m : {&e.Cbae_Mt_1, &e.Cbae_Mt_2, &e.Mt_TVA_1, &e.Mt_TVA_2}) *m = AppliquerProrata(P, *m);
  CalculerTotal();
}

void TListeAutreElement::ToutSupprimer() {
  FElements.clear();
  CalculerTotal();
}

// Compares position by position, so the same elements in another order count as different. The
// totals are left out, as they follow from the lines.
bool TListeAutreElement::Egale(const TListeAutreElement& ListeAComparer) const {
  if (Count() != ListeAComparer.Count()) return false;
  for (size_t i = 0; i < FElements.size(); ++i) {
    const TLigneAutreElement& a = FElements[i];
    const TLigneAutreElement& b = ListeAComparer.FElements[i];
    if (a.Cbae_Code != b.Cbae_Code || a.Cbae_Libelle != b.Cbae_Libelle || a.Cbae_Tx_TVA != b.Cbae_Tx_TVA ||
        a.Cbae_Mt_1 != b.Cbae_Mt_1 || a.Cbae_Mt_2 != b.Cbae_Mt_2 || a.Mt_TVA_1 != b.Mt_TVA_1 ||
        a.Mt_TVA_2 != b.Mt_TVA_2 || a.Cpt_Code != b.Cpt_Code || a.Cb_Code != b.Cb_Code)
      return false;
  }
  return true;
}

void TListeAutreElement::CalculerTotal() {
  // The rate, label and codes of the total stay at their defaults; four amounts are summed.
  FTotal = TLigneAutreElement{};
  for (const TLigneAutreElement& e : FElements) {
    FTotal.Cbae_Mt_1 = Arrondi(FTotal.Cbae_Mt_1 + e.Cbae_Mt_1);
    FTotal.Cbae_Mt_2 = Arrondi(FTotal.Cbae_Mt_2 + e.Cbae_Mt_2);
    FTotal.Mt_TVA_1 = Arrondi(FTotal.Mt_TVA_1 + e.Mt_TVA_1);
    FTotal.Mt_TVA_2 = Arrondi(FTotal.Mt_TVA_2 + e.Mt_TVA_2);
  }
}

// ---- Contract -----------------------------------------------------------------------------------------------

TCreditBail::TCreditBail() : FEcheancier(std::make_unique<TCalculCreditBail>(*this)) {}

// Defined here, where TCalculCreditBail is a complete type, which the unique_ptr needs in order to
// destroy it.
TCreditBail::~TCreditBail() = default;

// Not a plain assignment: the database is read at once, and values changed in memory but not
// stored are replaced.
void TCreditBail::SetNumeroCreditBail(const std::string& Valeur) {
  Cb_Code = Valeur;
  Rafraichir();
}

void TCreditBail::Rafraichir() {
  const std::string code = Cb_Code;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      BaseRevision,
      "SELECT CB_ORG, CB_OBJET, CB_DATE_ORG, CB_PERIODICITE, CB_DUREE, CB_JOUR_ECH, CB_DATE_RACHAT, CB_TVA_RECUP, "
      "CB_TAXE_PRO, CB_VOIT_TOUR, CB_SURETE, CB_DEUX_BIENS, CB_MONNAIE, CB_MT_ORG, CB_MT_RACHAT, CB_DEPOT_INIT, "
      "CB_REDEVANCE, CB_DATE_ECH_1, CB_DATE_ECH_2, CB_DATE_PER_ECH_DEB, CB_DATE_PER_ECH_FIN, CB_LOYER, "
      "CB_ASSUR_CPT_CODE, CB_MT_ASSUR_1, CB_MT_ASSUR_2, CB_TX_TVA, IM_NUM, CPT_CODE, CB_COCHER, CB_FOUR_CPT_CODE, "
      "CB_TYPE_FINANCEMENT, TVTS_CODE FROM CREDIT_BAIL" + FiltreContrat(code));
  // A number that is not stored gives an empty contract under that number.
  const bool trouve = !q->Eof();
  // These readers answer an empty text, zero or false when no row was found, so one list of
  // assignments serves both a stored and an unknown contract. A null date becomes 0, the value
  // used throughout for "no date".
  const auto t = [&](const char* C) { return trouve ? q->FieldByName(C).AsString() : std::string(); };
  const auto m = [&](const char* C) { return trouve ? q->FieldByName(C).AsCurrency() : Currency(); };
  const auto e = [&](const char* C) { return trouve ? creditbail::Entier(q->FieldByName(C)) : 0; };
  const auto b = [&](const char* C) { return trouve && q->FieldByName(C).AsBoolean(); };
  const auto j = [&](const char* C) { return trouve && !q->FieldByName(C).IsNull() ? q->FieldByName(C).AsDateTime() : 0.0; };
  Cb_Org = t("CB_ORG");
  Cb_Objet = t("CB_OBJET");
  Cb_Date_Org = j("CB_DATE_ORG");
  const int32_t periodicite = e("CB_PERIODICITE");
  // A stored value outside the enumeration becomes monthly, so the month counts derived from it
  // start from a known periodicity.
  Cb_Periodicite = periodicite >= tpMensuelle && periodicite <= tpAnnuelle ? static_cast<TPeriodicite>(periodicite) : tpMensuelle;
  Cb_Duree = e("CB_DUREE");
  Cb_Jour_Ech = e("CB_JOUR_ECH");
  Cb_Date_Rachat = j("CB_DATE_RACHAT");
  Cb_Tva_Recup = b("CB_TVA_RECUP");
  Cb_Taxe_Pro = b("CB_TAXE_PRO");
  Cb_Voit_Tour = b("CB_VOIT_TOUR");
  Cb_Surete = b("CB_SURETE");
  Cb_Deux_Biens = b("CB_DEUX_BIENS");
  const std::string monnaie = t("CB_MONNAIE");
  // The empty text is tested before its first character is taken; it also covers a contract that
  // is not stored.
  Cb_Monnaie = monnaie.empty() ? 'E' : monnaie[0];
  Cb_Mt_Org = m("CB_MT_ORG");
  Cb_Mt_Rachat = m("CB_MT_RACHAT");
  Cb_Depot_Init = m("CB_DEPOT_INIT");
  Cb_Redevance = m("CB_REDEVANCE");
  Cb_Date_Ech_1 = j("CB_DATE_ECH_1");
  Cb_Date_Ech_2 = j("CB_DATE_ECH_2");
  Cb_Date_Per_Ech_Deb = j("CB_DATE_PER_ECH_DEB");
  Cb_Date_Per_Ech_Fin = j("CB_DATE_PER_ECH_FIN");
  Cb_Loyer = m("CB_LOYER");
  Cb_Assur_Cpt_Code = Trim(t("CB_ASSUR_CPT_CODE"));
  Cb_Mt_Assur_1 = m("CB_MT_ASSUR_1");
  Cb_Mt_Assur_2 = m("CB_MT_ASSUR_2");
  Cb_Tx_TVA = m("CB_TX_TVA");
  Im_Num = ImmoVerifiee(t("IM_NUM"));
  Cpt_Code = t("CPT_CODE");
  Cb_Cocher = b("CB_COCHER");
  Cb_Four_Cpt_Code = Trim(t("CB_FOUR_CPT_CODE"));
  // Any stored value other than tfLocationFinanciere is treated as tfCreditBail, including 0 for
  // an unknown contract.
  Cb_Type_Financement = e("CB_TYPE_FINANCEMENT") == tfLocationFinanciere ? tfLocationFinanciere : tfCreditBail;
  FTvtsCode = e("TVTS_CODE");
  // The readers above hold q by reference and must not be used beyond this point: for a found
  // contract they would go through a null pointer.
  q.reset();

  // Cleared even when the contract has one asset. TotalRachat and CalculerTauxAnnuel add the
  // second asset's amounts without testing Cb_Deux_Biens, so values left from the previous
  // contract would distort them.
  DeuxBiens = TDeuxBiens{};
  if (Cb_Deux_Biens) {
    std::unique_ptr<TKELQuery> d = KELBdd::CreerRequete(
        BaseRevision, "SELECT CB_CODE, CBBD_LIBELLE_1, CBBD_LIBELLE_2, CBBD_MT_ORG_2, CBBD_MT_RACHAT_2, IM_NUM FROM "
                      "CB_BIENS_DISTINCTS" + FiltreContrat(code));
    if (!d->Eof()) {
      DeuxBiens.Cb_Code = d->FieldByName("CB_CODE").AsString();
      DeuxBiens.Cbbd_Libelle_1 = d->FieldByName("CBBD_LIBELLE_1").AsString();
      DeuxBiens.Cbbd_Libelle_2 = d->FieldByName("CBBD_LIBELLE_2").AsString();
      DeuxBiens.Cbbd_Mt_Org_2 = d->FieldByName("CBBD_MT_ORG_2").AsCurrency();
      DeuxBiens.Cbbd_Mt_Rachat_2 = d->FieldByName("CBBD_MT_RACHAT_2").AsCurrency();
      DeuxBiens.Im_Num = ImmoVerifiee(d->FieldByName("IM_NUM").AsString());
    }
  }

  FInfoVehiculeTourisme = TInfoVehiculeTourisme{};
  if (Cb_Voit_Tour) {
    TInfoVehiculeTourisme& v = FInfoVehiculeTourisme;
    const auto date = [](const TField& F) { return F.IsNull() ? 0.0 : F.AsDateTime(); };
    // The vehicle comes from one of two tables. A non-zero TVTS_CODE points to a row of TVTS,
    // which is found by its own code and not by the contract's; otherwise the contract's row in
    // CB_VEHICULE_TOURISME is used.
    if (FTvtsCode != 0) {
      std::unique_ptr<TKELQuery> d = KELBdd::CreerRequete(
          BaseRevision, "SELECT TVTS_IMMAT, TVTS_ENT1, TVTS_MARQUE, TVTS_GENRE, TVTS_CARROSSERIE, TVTS_PUISSANCE, "
                        "TVTS_DATE_PREMIER FROM TVTS WHERE TVTS_CODE = " + std::to_string(FTvtsCode));
      if (!d->Eof()) {
        // The TVTS query returns no contract number, so it is filled from the number being loaded.
        // Cbvt_Duree_Bail is not read in this branch and keeps its default.
        v.Cb_Code = code;
        v.Cbvt_Immat = d->FieldByName("TVTS_IMMAT").AsString();
        v.Cbvt_Date_Immat = date(d->FieldByName("TVTS_ENT1"));
        v.Cbvt_Marque = d->FieldByName("TVTS_MARQUE").AsString();
        v.Cbvt_Genre = d->FieldByName("TVTS_GENRE").AsString();
        v.Cbvt_Carrosserie = d->FieldByName("TVTS_CARROSSERIE").AsString();
        v.Cbvt_Puissance = d->FieldByName("TVTS_PUISSANCE").AsString();
        v.Cbvt_Date_Circul = date(d->FieldByName("TVTS_DATE_PREMIER"));
      }
    } else {
      std::unique_ptr<TKELQuery> d = KELBdd::CreerRequete(
          BaseRevision, "SELECT CB_CODE, CBVT_IMMAT, CBVT_DATE_IMMAT, CBVT_MARQUE, CBVT_GENRE, CBVT_CARROSSERIE, "
                        "CBVT_PUISSANCE, CBVT_DATE_CIRCUL, CBVT_DUREE_BAIL FROM CB_VEHICULE_TOURISME" + FiltreContrat(code));
      if (!d->Eof()) {
        v.Cb_Code = d->FieldByName("CB_CODE").AsString();
        v.Cbvt_Immat = d->FieldByName("CBVT_IMMAT").AsString();
        v.Cbvt_Date_Immat = date(d->FieldByName("CBVT_DATE_IMMAT"));
        v.Cbvt_Marque = d->FieldByName("CBVT_MARQUE").AsString();
        v.Cbvt_Genre = d->FieldByName("CBVT_GENRE").AsString();
        v.Cbvt_Carrosserie = d->FieldByName("CBVT_CARROSSERIE").AsString();
        v.Cbvt_Puissance = d->FieldByName("CBVT_PUISSANCE").AsString();
        v.Cbvt_Date_Circul = date(d->FieldByName("CBVT_DATE_CIRCUL"));
        v.Cbvt_Duree_Bail = creditbail::Entier(d->FieldByName("CBVT_DUREE_BAIL"));
      }
    }
  }
  RafraichirListeAutreElement();
}

void TCreditBail::RafraichirListeAutreElement() {
  // Emptied first, because the rows are appended below and a second refresh would otherwise double
  // them.
  ListeAutreElement.ToutSupprimer();
  // The ORDER BY matters beyond display: TListeAutreElement::Egale compares by position and needs
  // two loads to give the same order.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      BaseRevision, "SELECT CBAE_CODE, CBAE_LIBELLE, CBAE_TX_TVA, CBAE_MT_1, CBAE_MT_2, CPT_CODE, CB_CODE FROM "
                    "CB_AUTRE_ELEMENT" + FiltreContrat(Cb_Code) + " ORDER BY CBAE_CODE");
  for (; !q->Eof(); q->Next()) {
    TLigneAutreElement e;
    e.Cbae_Code = creditbail::Entier(q->FieldByName("CBAE_CODE"));
    e.Cbae_Libelle = q->FieldByName("CBAE_LIBELLE").AsString();
    e.Cbae_Tx_TVA = q->FieldByName("CBAE_TX_TVA").AsCurrency();
    e.Cbae_Mt_1 = q->FieldByName("CBAE_MT_1").AsCurrency();
    e.Cbae_Mt_2 = q->FieldByName("CBAE_MT_2").AsCurrency();
    // The VAT amounts are not read from the table; they are worked out from each amount and the
    // element's rate.
    e.Mt_TVA_1 = TVAElement(e.Cbae_Mt_1, e.Cbae_Tx_TVA);
    e.Mt_TVA_2 = TVAElement(e.Cbae_Mt_2, e.Cbae_Tx_TVA);
    e.Cpt_Code = q->FieldByName("CPT_CODE").AsString();
    e.Cb_Code = q->FieldByName("CB_CODE").AsString();
    ListeAutreElement.Ajouter(e);
  }
}

// Refreshes this object first, so it compares the stored contract with the other one as it stands
// in memory. Unsaved changes in this object are lost by the call, and the argument is not
// reloaded.
bool TCreditBail::Egale(TCreditBail& CBAComparer) {
  Rafraichir();
  const TCreditBail& a = CBAComparer;
  // Two contracts without a number count as equal whatever their other fields. The comparison
  // covers dates, amounts and settings such as the periodicity; a change to Cb_Objet or Cpt_Code,
  // for instance, does not make the contracts differ.
  const bool contrat =
      (Cb_Code.empty() && a.Cb_Code.empty()) ||
      (Cb_Code == a.Cb_Code && Cb_Date_Ech_1 == a.Cb_Date_Ech_1 && Cb_Date_Ech_2 == a.Cb_Date_Ech_2 &&
       Cb_Date_Per_Ech_Deb == a.Cb_Date_Per_Ech_Deb && Cb_Date_Per_Ech_Fin == a.Cb_Date_Per_Ech_Fin &&
       Cb_Periodicite == a.Cb_Periodicite && Cb_Duree == a.Cb_Duree && Cb_Jour_Ech == a.Cb_Jour_Ech &&
       Cb_Tva_Recup == a.Cb_Tva_Recup && Cb_Monnaie == a.Cb_Monnaie && Cb_Mt_Org == a.Cb_Mt_Org &&
       Cb_Mt_Rachat == a.Cb_Mt_Rachat && Cb_Redevance == a.Cb_Redevance && Cb_Loyer == a.Cb_Loyer &&
       Cb_Mt_Assur_1 == a.Cb_Mt_Assur_1 && Cb_Mt_Assur_2 == a.Cb_Mt_Assur_2 && Cb_Tx_TVA == a.Cb_Tx_TVA);
  const TDeuxBiens& d = a.DeuxBiens;
  // If just one side has a second asset, the codes differ and the contracts are unequal; the
  // amounts are compared when both have one.
  const bool biens = (DeuxBiens.Cb_Code.empty() && d.Cb_Code.empty()) ||
                     (DeuxBiens.Cb_Code == d.Cb_Code && DeuxBiens.Cbbd_Libelle_1 == d.Cbbd_Libelle_1 &&
                      DeuxBiens.Cbbd_Libelle_2 == d.Cbbd_Libelle_2 && DeuxBiens.Im_Num == d.Im_Num &&
                      DeuxBiens.Cbbd_Mt_Org_2 == d.Cbbd_Mt_Org_2 && DeuxBiens.Cbbd_Mt_Rachat_2 == d.Cbbd_Mt_Rachat_2);
  const bool elements = (Cb_Code.empty() && a.Cb_Code.empty()) || ListeAutreElement.Egale(a.ListeAutreElement);
  return contrat && biens && elements;
}

// Overwrites the second due date with a full period: 15 March with a monthly periodicity gives 15
// April and a period ending on 14 April. Unlike RecalculerDatesEcheances, it takes no account of
// the due day or the end date.
void TCreditBail::CalculerPeriodePremiereEcheance() {
  if (Cb_Date_Ech_1 > 0) {
    Cb_Date_Per_Ech_Deb = Cb_Date_Ech_1;
    Cb_Date_Ech_2 = DatePlusNMois(NbMoisParPeriodicite(Cb_Periodicite), Cb_Date_Ech_1);
    Cb_Date_Per_Ech_Fin = Cb_Date_Ech_2 - 1;
  } else {
    Cb_Date_Ech_1 = Cb_Date_Ech_2 = Cb_Date_Per_Ech_Deb = Cb_Date_Per_Ech_Fin = 0;
  }
}

TPeriode TCreditBail::CalculerPeriodeDeuxiemeEcheance() const {
  // Without an end to the first period there is no point to continue from, so an empty period is
  // returned.
  if (Cb_Date_Per_Ech_Fin <= 0) return TPeriode{};
  return FEcheancier->CalculerPeriodeDeuxiemeEcheance();
}

// ---- Schedule searches ----------------------------------------------------------------------------------------

TLigneEcheance TCreditBail::DerniereEcheanceNM1() const {
  const TDateTime debutN = DebutExercice();
  TDateTime debutNM1 = DebutExerciceNMoins(1);
  // A start of 0 means no earlier financial year is known; a year of 12 months is then assumed.
  if (debutNM1 == 0) debutNM1 = DatePlusNMois(-12, debutN);
  const TLigneEcheance l = FEcheancier->ChercherEcheanceParDate(0, debutN);
  // The search may return a line from long before. It is kept when it falls within the previous
  // year, the first day of the current year being included; otherwise a blank line is returned,
  // and the prorata methods work from that.
  return l.Cbe_Date >= debutNM1 && l.Cbe_Date <= debutN ? l : FEcheancier->ViderEnregLigneEcheance();
}

TLigneEcheance TCreditBail::PremiereEcheanceN() const {
  const TLigneEcheance l = FEcheancier->ChercherEcheanceParDate(4, DebutExercice());
  // The test above 0 is needed because a blank line, dated 0, would otherwise pass the upper
  // limit.
  return l.Cbe_Date > 0 && l.Cbe_Date <= DateRevision() ? l : FEcheancier->ViderEnregLigneEcheance();
}

TLigneEcheance TCreditBail::DerniereEcheanceN() const {
  const TLigneEcheance l = FEcheancier->ChercherEcheanceParDate(1, DateRevision());
  return l.Cbe_Date > 0 && l.Cbe_Date >= DebutExercice() ? l : FEcheancier->ViderEnregLigneEcheance();
}

TLigneEcheance TCreditBail::PremiereEcheanceNP1() const {
  const TLigneEcheance l = FEcheancier->ChercherEcheanceParDate(3, DateRevision());
  // Lines due more than 12 months after the revision date are ignored, even if they are the next
  // ones.
  return l.Cbe_Date > 0 && l.Cbe_Date <= DatePlusNMois(12, DateRevision()) ? l : FEcheancier->ViderEnregLigneEcheance();
}

TLigneEcheance TCreditBail::ChercherEcheance(int32_t NumEcheance) const { return FEcheancier->LireEchance(NumEcheance); }

// ---- Year split ---------------------------------------------------------------------------------------------

TLigneEcheance TCreditBail::EchuDansExerciceN() const {
  TLigneEcheance total = FEcheancier->ViderEnregLigneEcheance();
  const TListeEcheance& liste = FEcheancier->Liste();
  for (int32_t i = 0; i < liste.Count(); ++i) {
    const TLigneEcheance l = liste.Lire(i);
    // Stopping here relies on the schedule being in rising order of Millesime. Lines of earlier
    // years are passed over, not added.
    if (l.Millesime > 0) break;
    if (l.Millesime == 0) total = SommeLignes(total, l);
  }
  return total;
}

// Works on a copy and applies the share to each amount separately; the totals are then rebuilt
// from the results.
TLigneEcheance TCreditBail::ProratiserLigneEcheance(const TLigneEcheance& Enreg, const TProrata& P) {
  TLigneEcheance l = Enreg;
  for (Currency* m : {&l.Cbe_Mt_Loyer, &l.Cbe_Mt_TVA_Loyer, &l.Cbe_Mt_Assur, &l.Cbe_Mt_Elem, &l.Cbe_Mt_TVA_Elem})
    *m = AppliquerProrata(P, *m);
  return AvecTotaux(l);
}

// Same approach as ProratiserLigneEcheance, with a currency conversion in place of the share. The
// schedule itself is not modified.
TLigneEcheance TCreditBail::ConvertirLigneEcheance(const TLigneEcheance& Enreg, char Monnaie) {
  TLigneEcheance l = Enreg;
  for (Currency* m : {&l.Cbe_Mt_Loyer, &l.Cbe_Mt_TVA_Loyer, &l.Cbe_Mt_Assur, &l.Cbe_Mt_Elem, &l.Cbe_Mt_TVA_Elem})
    *m = ConvertirMontantMonnaie(Monnaie, *m);
  return AvecTotaux(l);
}

// Applies the share only if the due date stands in the expected position to its period and the
// reference; otherwise the result is blank. For a period from 1 December to 28 February due on 1
// December, a reference of 31 December with position 0 keeps the part from 1 January onwards.
TLigneEcheance TCreditBail::Proratisee(const TLigneEcheance& Ligne, TDateTime Reference, int32_t Position) const {
  if (PositionDateEcheance(Ligne.Cbe_Per_Deb, Ligne.Cbe_Per_Fin, Ligne.Cbe_Date, Reference) != Position)
    return FEcheancier->ViderEnregLigneEcheance();
  // Position 0 (paid in advance) keeps the days after the reference, position 1 (payable) the days up to it.
  return ProratiserLigneEcheance(
      Ligne, CalculerProrata(Position == 0 ? tcpChargeConstateAvance : tcpChargeAPayer, Ligne.Cbe_Per_Deb,
                             Ligne.Cbe_Per_Fin, Reference));
}

// The opening figures use the last day of the previous year as reference, the closing ones the
// revision date. A charge paid in advance is looked for on the last line already due, a charge
// payable on the next line to fall due, which is why each pair starts from a different search.
TLigneEcheance TCreditBail::ConstateAvanceDebutN() const { return Proratisee(DerniereEcheanceNM1(), DebutExercice() - 1, 0); }
TLigneEcheance TCreditBail::ConstateAvanceFinN() const { return Proratisee(DerniereEcheanceN(), DateRevision(), 0); }
TLigneEcheance TCreditBail::ChargeAPayerDebutN() const { return Proratisee(PremiereEcheanceN(), DebutExercice() - 1, 1); }
TLigneEcheance TCreditBail::ChargeAPayerFinN() const { return Proratisee(PremiereEcheanceNP1(), DateRevision(), 1); }

namespace {

// The element's amount billed with that line: the first rent's on line 1, the later rents' after.
Currency MontantElement(const TLigneAutreElement& Elem, const TLigneEcheance& Ligne) {
  // The head line, numbered 0, falls through both tests and bills nothing.
  if (Ligne.Cbe_Numero == 1) return Elem.Cbae_Mt_1;
  if (Ligne.Cbe_Numero > 1) return Elem.Cbae_Mt_2;
  return Currency();
}

}  // namespace

Currency TCreditBail::AutreElemEchuDansExerciceN(const TLigneAutreElement& Elem) const {
  Currency total;
  const TListeEcheance& liste = FEcheancier->Liste();
  for (int32_t i = 0; i < liste.Count(); ++i) {
    const TLigneEcheance l = liste.Lire(i);
    // A line whose elements amount is zero billed none of them, so the element's own amount must
    // not be counted for it.
    if (l.Millesime == 0 && l.Cbe_Mt_Elem > Currency()) total = Arrondi(total + MontantElement(Elem, l));
  }
  return total;
}

Currency TCreditBail::AutreElemProratise(const TLigneAutreElement& Elem, const TLigneEcheance& Ligne,
                                         TDateTime Reference, int32_t Position) const {
  // The per-element counterpart of Proratisee, with the same position test and the same share. It
  // works on the element's amount before VAT.
  if (PositionDateEcheance(Ligne.Cbe_Per_Deb, Ligne.Cbe_Per_Fin, Ligne.Cbe_Date, Reference) != Position ||
      Ligne.Cbe_Mt_Elem <= Currency())
    return Currency();
  return AppliquerProrata(CalculerProrata(Position == 0 ? tcpChargeConstateAvance : tcpChargeAPayer, Ligne.Cbe_Per_Deb,
                                          Ligne.Cbe_Per_Fin, Reference),
                          MontantElement(Elem, Ligne));
}

// These four methods must keep the same line and reference as their whole-line counterparts,
// ConstateAvanceDebutN and the others. If one side changes alone, the detail by element no longer
// covers the same period as the line.
Currency TCreditBail::AutreElemConstateAvanceDebutN(const TLigneAutreElement& Elem) const {
  return AutreElemProratise(Elem, DerniereEcheanceNM1(), DebutExercice() - 1, 0);
}
Currency TCreditBail::AutreElemConstateAvanceFinN(const TLigneAutreElement& Elem) const {
  return AutreElemProratise(Elem, DerniereEcheanceN(), DateRevision(), 0);
}
Currency TCreditBail::AutreElemAPayerDebutN(const TLigneAutreElement& Elem) const {
  return AutreElemProratise(Elem, PremiereEcheanceN(), DebutExercice() - 1, 1);
}
Currency TCreditBail::AutreElemAPayerFinN(const TLigneAutreElement& Elem) const {
  return AutreElemProratise(Elem, PremiereEcheanceNP1(), DateRevision(), 1);
}

// ---- Rents --------------------------------------------------------------------------------------------------

Currency TCreditBail::SommeLoyers(int32_t MillesimeMin, int32_t MillesimeMax) const {
  // Both limits are included, and rents are summed without VAT, insurance or other elements. The
  // whole list is read, so the result does not depend on the order of the lines.
  Currency total;
  const TListeEcheance& liste = FEcheancier->Liste();
  for (int32_t i = 0; i < liste.Count(); ++i) {
    const TLigneEcheance l = liste.Lire(i);
    if (l.Millesime >= MillesimeMin && l.Millesime <= MillesimeMax) total = Arrondi(total + l.Cbe_Mt_Loyer);
  }
  return total;
}

namespace {
// Serves as the open end of a range of years in either direction.
constexpr int32_t MillesimeMax = 1000;
}

Currency TCreditBail::RedevanceExerciceAnterieur() const { return SommeLoyers(-MillesimeMax, -1); }
// Pairs with SouscriptionN: a contract whose first due date falls before the year counts here as
// an opening balance, and one starting within the year counts there as new. The opposite
// comparisons keep a contract from appearing in both.
Currency TCreditBail::RedevanceAPayerDebutN() const {
  return DebutExercice() > Cb_Date_Ech_1 ? SommeLoyers(0, MillesimeMax) : Currency();
}
Currency TCreditBail::SouscriptionN() const {
  // Takes the total of rents entered on the contract, not the sum of the schedule lines.
  return DebutExercice() <= Cb_Date_Ech_1 && Cb_Date_Ech_1 <= DateRevision() ? Cb_Redevance : Currency();
}
Currency TCreditBail::RedevancePayerDansN() const { return SommeLoyers(0, 0); }
Currency TCreditBail::RedevanceAPayerFinN() const { return SommeLoyers(1, MillesimeMax); }
// The ranges 1, 2 to 5 and 6 upwards meet without gap or overlap, so these three amounts add up to
// RedevanceAPayerFinN. A change to one limit must be carried to its neighbour, and to
// ValeurResiduelle, which uses the same bands.
Currency TCreditBail::RedevanceAPayer1AnAuPlus() const { return SommeLoyers(1, 1); }
Currency TCreditBail::RedevanceAPayer1A5AnsAuPlus() const { return SommeLoyers(2, 5); }
Currency TCreditBail::RedevanceAPayerPlusDe5Ans() const { return SommeLoyers(6, MillesimeMax); }
Currency TCreditBail::Engagement() const { return Arrondi(RedevanceAPayerFinN() + TotalRachat()); }

void TCreditBail::ValeurResiduelle(Currency& Mt1AnAuPlus, Currency& Mt1A5AnsAuPlus, Currency& PlusDe5Ans) const {
  // All three results are reset first, since at most one is filled below. An end date in the
  // current year or earlier leaves them all at zero.
  Mt1AnAuPlus = Mt1A5AnsAuPlus = PlusDe5Ans = Currency();
  // The year of the purchase date chooses the band: a Millesime of 3 puts the whole purchase price
  // in the 1 to 5 years amount.
  const int32_t millesime = FEcheancier->PositionDate().ChercherMillesime(Cb_Date_Rachat);
  if (millesime == 1)
    Mt1AnAuPlus = TotalRachat();
  else if (millesime >= 2 && millesime <= 5)
    Mt1A5AnsAuPlus = TotalRachat();
  else if (millesime > 5)
    PlusDe5Ans = TotalRachat();
}

void TCreditBail::ChercherEcheanceEcritureFinAnnee(TListeEcheance& LstEch) const {
  LstEch.ToutSupprimer();
  const TListeEcheance& liste = FEcheancier->Liste();
  for (int32_t i = 0; i < liste.Count(); ++i) {
    const TLigneEcheance l = liste.Lire(i);
    // A position of 2 means the line calls for no adjustment at the revision date. The others are
    // copied in full; no share is applied here.
    if ((l.Millesime == 0 || l.Millesime == 1) &&
        PositionDateEcheance(l.Cbe_Per_Deb, l.Cbe_Per_Fin, l.Cbe_Date, DateRevision()) != 2)
      LstEch.Ajouter(l);
    if (l.Millesime > 1) break;
  }
}

TTypeChargePeriodique TCreditBail::ChercherEcheanceCharge(TListeEcheance& LstEch, bool FinExercice) const {
  LstEch.ToutSupprimer();
  const TDateTime reference = FinExercice ? DateRevision() : DebutExercice() - 1;
  // At the year's end the lines of years 0 and 1 are examined, at its start those of years -1 and
  // 0: in each case, the two years on either side of the reference.
  const int32_t premier = FinExercice ? 0 : -1;
  const int32_t second = premier + 1;
  TTypeChargePeriodique resultat = tcpAucun;
  const TListeEcheance& liste = FEcheancier->Liste();
  for (int32_t i = 0; i < liste.Count(); ++i) {
    const TLigneEcheance l = liste.Lire(i);
    if (l.Millesime >= premier && l.Millesime <= second) {
      const int32_t position = PositionDateEcheance(l.Cbe_Per_Deb, l.Cbe_Per_Fin, l.Cbe_Date, reference);
      if (position != 2) {
        LstEch.Ajouter(l);
        // If several lines are kept, the type returned is that of the last one; tcpAucun means the
        // list is empty.
        resultat = position == 0 ? tcpChargeConstateAvance : tcpChargeAPayer;
      }
    }
    if (l.Millesime > second) break;
  }
  return resultat;
}

// ---- Implicit rate --------------------------------------------------------------------------------------------

double TCreditBail::CalculerTauxAnnuel() const {
  const Currency loyer = FEcheancier->CalculerMontantEcheance();
  // The rate formula expects equal rents, so Cb_Loyer is taken out and a regular rent put back.
  // With 30000 of assets, a Cb_Loyer of 5000 and regular rents of 500, the amount becomes 25500.
  const Currency finance = Arrondi(Cb_Mt_Org + DeuxBiens.Cbbd_Mt_Org_2 - Cb_Loyer + loyer);
  return CalculerTauxAnnuel(finance, loyer, Cb_Duree, NbPeriodesAn(Cb_Periodicite));
}

// Searches by halving the interval between 0 and 1 until the computed rent is within 0.01 of the
// real one. The result is a fraction, not a percentage: 10000 financed over 12 monthly rents of
// 879.69 gives about 0.12.
double TCreditBail::CalculerTauxAnnuel(Currency MtNominal, Currency Echeance, int32_t _Duree, int32_t NbLoyerAn) {
  // No interest when the rents add up to no more than the amount financed.
  if (NbLoyerAn <= 0 || MtNominal <= Currency() || _Duree <= 0 || Echeance <= Currency() ||
      MtNominal.EnDouble() >= Echeance.EnDouble() * _Duree)
    return 0;
  const double nominal = MtNominal.EnDouble();
  const double echeance = Echeance.EnDouble();
  double bas = 0, haut = 1;
  for (;;) {
    const double r = (bas + haut) / 2;
    // Once the bounds can no longer be told apart the search would turn for ever: no rate fits.
    if (r <= bas || r >= haut) return 0;
    const double g = r / NbLoyerAn;
    const double d = 1 - std::pow(1 + g, -_Duree);
    // For a rate so small that 1 + g rounds to 1, d is 0 and the division below would fail.
    if (d == 0) return 0;
    // The division by 1 + g reflects rents paid at the start of each period; without it the
    // formula would be that of payments in arrears.
    const double p = nominal * g / (1 + g) / d;
    if (std::fabs(p - echeance) < 0.01) return r;
    // The computed rent rises with the rate, so a rent that is too high lowers the upper bound and
    // one that is too low raises the lower bound.
    if (p - echeance > 0.01)
      haut = r;
    else
      bas = r;
    // Ends the search when the interval has closed on 0 or on 1: the rate sought is then outside
    // what can be found, and 0 is returned.
    if ((haut > 0.999999 || haut < 0.000001) && haut - bas < 0.000001) return 0;
  }
}

// ---- Derived properties -------------------------------------------------------------------------------------

TTypeCreditBail TCreditBail::TypeCreditBail() const {
  // substr copes with an account of fewer than four characters, which then gives tcbAucun. So do
  // the 613 accounts expected for a tfLocationFinanciere contract.
  const std::string racine = Cpt_Code.substr(0, 4);
  if (racine == "6122") return tcbMobilier;
  if (racine == "6125") return tcbImmobilier;
  return tcbAucun;
}

TTypeImmoCreditBail TCreditBail::TypeImmo(const std::string& ImNum) {
  std::string npci;
  // An empty number, a closed register and an unknown asset all leave npci empty and end in
  // ticbAutre; the caller cannot tell them apart from an asset of another class.
  if (!ImNum.empty() && BaseImmoOuverte()) {
    std::unique_ptr<TKELQuery> q =
        KELBdd::CreerRequete("DB_D_IMMO", "SELECT IM_NPCI FROM IMMOBILISATIONS WHERE IM_NUM = " + Texte(ImNum));
    if (!q->Eof()) npci = Trim(q->FieldByName("IM_NPCI").AsString());
  }
  const std::string racine = npci.substr(0, 3);
  if (racine == "211" || racine == "212") return tibcTerrains;
  if (racine == "213" || racine == "214") return tibcConstructions;
  if (racine == "215") return ticbMateriel;
  return ticbAutre;
}

Currency TCreditBail::TotalRachat() const { return Arrondi(Cb_Mt_Rachat + DeuxBiens.Cbbd_Mt_Rachat_2); }

std::string TCreditBail::CompteFournisseur() const {
  // The contract's own supplier account has priority. The settings are read at each call when it
  // is empty, so a change there takes effect without reloading the contract.
  if (!Cb_Four_Cpt_Code.empty()) return Cb_Four_Cpt_Code;
  creditbail::TParamCompte p;
  ChargerParamCompteCreditBail(Cb_Type_Financement, p);
  return p.Cbp_Four_Cb;
}

std::string TCreditBail::CompteAssur() const {
  // An empty account stands for the settings' one, the form in which CompteAssuranceAEnregistrer
  // returns it for storage.
  return Cb_Assur_Cpt_Code.empty() ? CompteAssuranceCreditBail(Cb_Type_Financement) : Cb_Assur_Cpt_Code;
}

// Writes to the stored row at once, outside any save of the contract. The number is not checked
// against the register here; the next Rafraichir does that.
void TCreditBail::SetNumImmoPremierBien(const std::string& Valeur) {
  Im_Num = Valeur;
  KELBdd::ExecuterSQL(BaseRevision, "UPDATE CREDIT_BAIL SET IM_NUM = " + Texte(Valeur) + FiltreContrat(Cb_Code));
}

void TCreditBail::SetNumImmoDeuxiemeBien(const std::string& Valeur) {
  // Without a second asset the call does nothing, neither in memory nor in the database.
  if (!Cb_Deux_Biens) return;
  DeuxBiens.Im_Num = Valeur;
  KELBdd::ExecuterSQL(BaseRevision, "UPDATE CB_BIENS_DISTINCTS SET IM_NUM = " + Texte(Valeur) + FiltreContrat(Cb_Code));
}

// ---- Unit-level operations ------------------------------------------------------------------------------------

void ChargerParamCompteCreditBail(TTypeFinancement TypeFinancement, creditbail::TParamCompte& Compte) {
  const bool locFi = TypeFinancement == tfLocationFinanciere;
  const std::string table = locFi ? "LOC_FI_PARAM_COMPTE" : "CB_PARAM_COMPTE";
  // The table and the column name must come from the same choice, as the two tables use different
  // prefixes. A new account therefore needs a column name for each type of financing.
  const auto lire = [&](const char* CreditBail, const char* LocFi) {
    return LireValeurDossierCompte(table, locFi ? LocFi : CreditBail);
  };
  Compte.Cbp_Credit_Bail = lire("CBP_CREDIT_BAIL", "LFP_LOC_FI");
  Compte.Cbp_Assur = lire("CBP_ASSUR", "LFP_ASSUR");
  Compte.Cbp_Autre_Elem = lire("CBP_AUTRE_ELEM", "LFP_AUTRE_ELEM");
  Compte.Cbp_Cca = lire("CBP_CCA", "LFP_CCA");
  Compte.Cbp_Four_Non_Parv = lire("CBP_FOUR_NON_PARV", "LFP_FOUR_NON_PARV");
  Compte.Cbp_Tva_Non_Parv = lire("CBP_TVA_NON_PARV", "LFP_TVA_NON_PARV");
  Compte.Cbp_Tva_Deduct = lire("CBP_TVA_DEDUCT", "LFP_TVA_DEDUCT");
  Compte.Cbp_Four_Cb = lire("CBP_FOUR_CB", "LFP_FOUR_LF");
}

// Reads this single setting, where ChargerParamCompteCreditBail would read all eight accounts.
std::string CompteAssuranceCreditBail(TTypeFinancement TypeFinancement) {
  return TypeFinancement == tfLocationFinanciere ? LireValeurDossierCompte("LOC_FI_PARAM_COMPTE", "LFP_ASSUR")
                                                 : LireValeurDossierCompte("CB_PARAM_COMPTE", "CBP_ASSUR");
}

bool DernierLoyerPlausible(TTypeFinancement TypeFinancement, const std::string& NumeroCreditBail) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      BaseRevision, "SELECT CB_ECHEANCIER.CBE_MT_LOYER FROM CB_ECHEANCIER INNER JOIN CREDIT_BAIL ON "
                    "CB_ECHEANCIER.CB_CODE = CREDIT_BAIL.CB_CODE WHERE CREDIT_BAIL.CB_CODE = " + Texte(NumeroCreditBail) +
                        " AND CREDIT_BAIL.CB_TYPE_FINANCEMENT = " + std::to_string(static_cast<int>(TypeFinancement)) +
                        " AND CB_ECHEANCIER.CBE_NUMERO > 0 ORDER BY CB_ECHEANCIER.CBE_NUMERO DESC");
  // The head line is no rent: a contract of one rent compares it with itself.
  Currency dernier, precedent;
  if (!q->Eof()) {
    // The descending order puts the last rent first. Both values start from it, so the second is
    // replaced only when an earlier rent exists.
    dernier = precedent = q->Fields()[0]->AsCurrency();
    q->Next();
    if (!q->Eof()) precedent = q->Fields()[0]->AsCurrency();
  }
  const double d = dernier.EnDouble(), p = precedent.EnDouble();
  // A factor of exactly 2 passes: 450 after 900 is plausible, 400 after 900 is not. Without any
  // rent, or with a contract of the other type, both values are 0 and the answer is true.
  return !(p > 2 * d || d > 2 * p);
}

bool EcheancierExiste(const std::string& NumeroCreditBail) {
  // Any schedule row counts, including the head line, so true does not prove that a rent is
  // stored.
  return KELBdd::ExisteValeur(BaseRevision, "CB_ECHEANCIER", "CB_CODE", NumeroCreditBail);
}

}  // namespace kel
