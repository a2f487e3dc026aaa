/*
 * Computes, stores, reloads and edits the rent schedule of a leasing contract. Calculer runs
 * Construire, which fills ListeEcheance in memory and replaces the stored rows through
 * EnregistrerEcheancier and Enregistrer; ChargerTout does the reverse and fills the list from the
 * store. Row 0 is a blank head row, so a line's index in the list equals its Cbe_Numero, and
 * RelireCodes relies on this to match stored rows with lines. FCodeRemplace is set only while a
 * schedule is being replaced, to tell the new rows from the old ones.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/relations/TBlocEcriture.h"
#include "dossier/ModulesAnnexes.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELDateHeure.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"
#include "yearend/leasing/CreditBail.h"
#include "yearend/leasing/OutilsCreditBail.h"
#include "yearend/loans/Emprunt.h"

namespace kel {

using creditbail::Arrondi;
using creditbail::BaseRevision;
using creditbail::FiltreContrat;

namespace {

// ChampToEnum casts the position in this table to TChampEcheancier, so the order here must stay
// that of the enumeration.
constexpr const char* NomsChamps[] = {
    "CBE_CODE",         "CBE_NUMERO",     "CBE_DATE",         "CBE_DATE_MOD",        "CBE_PER_DEB",
    "CBE_PER_DEB_MOD",  "CBE_PER_FIN",    "CBE_PER_FIN_MOD",  "CBE_MT_LOYER",        "CBE_MT_LOYER_MOD",
    "CBE_MT_ASSUR",     "CBE_MT_ASSUR_MOD", "CBE_MT_ELEM",    "CBE_MT_ELEM_MOD",     "CBE_MT_TVA_ELEM",
    "CBE_MT_TVA_ELEM_MOD", "CBE_MT_TVA_LOYER", "CBE_MT_TVA_LOYER_MOD", "CBE_TYPE",   "CB_CODE"};

// Blocks nest: Construire and ModifierValeurChamp hold one open while Enregistrer opens its own.
TBlocEcriture BlocRevision() { return TBlocEcriture::SurBase(DataModuleBDDGuideRev().DatabaseD_REVISION(), true); }

}  // namespace

// Both callbacks capture this object's address, so it must not be copied or moved while they can
// still run.
TCalculCreditBail::TCalculCreditBail(TCreditBail& Parent) : Parent(Parent) {
  AttenteCalculer.SurTraitement = [this](TAttente*) { Construire(); };
  AttenteEnregistrer.SurTraitement = [this](TAttente*) { Enregistrer(); };
}

// Created on first use, so that a schedule which needs no exercise lookup does not build it.
const TPositionDate& TCalculCreditBail::PositionDate() const {
  if (!PosiDate) PosiDate = std::make_unique<TPositionDate>(false);
  return *PosiDate;
}

// Serves as head row, as template for new lines and as the "nothing found" answer of the search.
TLigneEcheance TCalculCreditBail::ViderEnregLigneEcheance() const {
  TLigneEcheance l;
  l.Cb_Code = Parent.Cb_Code;
  return l;
}

// Spreads what the first rent leaves of the total over the other lines: a total of 10000, a first
// rent of 1000 and 4 lines give 9000 / 3 = 3000.
Currency TCalculCreditBail::CalculerMontantEcheance() const {
  // With a single line there is nothing to spread, and the division below would be by zero.
  if (Parent.Cb_Duree < 2) return Currency();
  return Arrondi(Currency::DepuisDouble((Parent.Cb_Redevance - Parent.Cb_Loyer).EnDouble() / (Parent.Cb_Duree - 1)));
}

// Starts the day after the first period and ends one periodicity after its end: a first end on 15
// March with three months gives 16 March to 15 June.
TPeriode TCalculCreditBail::CalculerPeriodeDeuxiemeEcheance() const {
  const TDateTime fin = Parent.Cb_Date_Per_Ech_Fin;
  return TPeriode{fin + 1, DatePlusNMois(NbMoisParPeriodicite(Parent.Cb_Periodicite), fin)};
}

TDateTime TCalculCreditBail::DateEcheanceSuivante(TDateTime Precedente) const {
  const TDateTime d = DatePlusNMois(NbMoisParPeriodicite(Parent.Cb_Periodicite), Precedente);
  // Without a due day the date keeps the day the months gave.
  if (Parent.Cb_Jour_Ech < 1) return d;
  int a = 0, m = 0, j = 0;
  DecodeDate(d, a, m, j);
  // The due day is applied afresh each time and cut to the month's length: 31 gives 29 in February
  // 2024, and 31 again in March.
  return EncodeDate(a, m, std::min(Parent.Cb_Jour_Ech, KELDateHeure::NbJoursMois(m, a)));
}

// The rate is a percentage: 20 on a rent of 1000 gives 200. Without recoverable VAT the amount is
// zero.
Currency TCalculCreditBail::TVALoyer(Currency Loyer) const {
  if (!Parent.Cb_Tva_Recup) return Currency();
  return Arrondi(Currency::DepuisDouble(Parent.Cb_Tx_TVA.EnDouble() * Loyer.EnDouble() / 100));
}

void TCalculCreditBail::Calculer() {
  // Construire reads the contract's fields directly, so they must be current before it runs.
  Parent.Rafraichir();
  AttenteCalculer.SetTexte("Calcul en cours");
  AttenteCalculer.SetPosition(0);
  AttenteCalculer.SetValeurMax(Parent.Cb_Duree);
  AttenteCalculer.Executer();
}

void TCalculCreditBail::Construire() {
  const TCreditBail& c = Parent;
  const int32_t mois = NbMoisParPeriodicite(c.Cb_Periodicite);
  const Currency loyerRegulier = CalculerMontantEcheance();
  const TLigneAutreElement& elements = c.ListeAutreElement.Total();
  ListeEcheance.ToutSupprimer();
  const TLigneEcheance tete = ViderEnregLigneEcheance();
  ListeEcheance.Ajouter(tete);
  Currency cumulLoyers;
  for (int32_t i = 1; i <= c.Cb_Duree; ++i) {
    AttenteCalculer.SetPosition(i);
    // The copy brings the contract code and no row code, so the line will be inserted and not
    // updated.
    TLigneEcheance l = tete;
    l.Cbe_Numero = i;
    const TLigneEcheance precedente = ListeEcheance.Lire(i - 1);
    if (i == 1) {
      l.Cbe_Date = c.Cb_Date_Ech_1;
      l.Cbe_Per_Deb = c.Cb_Date_Per_Ech_Deb;
      l.Cbe_Per_Fin = c.Cb_Date_Per_Ech_Fin;
      l.Cbe_Mt_Loyer = c.Cb_Loyer;
      l.Cbe_Mt_Assur = c.Cb_Mt_Assur_1;
      l.Cbe_Mt_Elem = elements.Cbae_Mt_1;
      l.Cbe_Mt_TVA_Elem = elements.Mt_TVA_1;
    } else {
      // The contract gives the first two due dates; from the third on, each is derived from the
      // one before.
      l.Cbe_Date = i == 2 ? c.Cb_Date_Ech_2 : DateEcheanceSuivante(precedente.Cbe_Date);
      // The periods follow the first period's end month by month, whatever day the rents fall on.
      l.Cbe_Per_Deb = precedente.Cbe_Per_Fin + 1;
      l.Cbe_Per_Fin = DatePlusNMois((i - 1) * mois, c.Cb_Date_Per_Ech_Fin);
      l.Cbe_Mt_Loyer = loyerRegulier;
      l.Cbe_Mt_Assur = c.Cb_Mt_Assur_2;
      l.Cbe_Mt_Elem = elements.Cbae_Mt_2;
      l.Cbe_Mt_TVA_Elem = elements.Mt_TVA_2;
    }
    // The last rent takes what the others leave of the total, every rounding difference with it.
    if (i == c.Cb_Duree && i >= 2) l.Cbe_Mt_Loyer = Arrondi(c.Cb_Redevance - cumulLoyers);
    // Includes the first rent. With rounding to the cent, a total of 1000, a first rent of 300 and
    // 4 lines give 233.33 twice, a sum of 766.66 and a last rent of 233.34.
    cumulLoyers = Arrondi(cumulLoyers + l.Cbe_Mt_Loyer);
    // Must follow the adjustment of the last rent, so that the VAT matches the rent finally kept.
    l.Cbe_Mt_TVA_Loyer = TVALoyer(l.Cbe_Mt_Loyer);
    l.Millesime = PositionDate().ChercherMillesime(l.Cbe_Date);
    ListeEcheance.Ajouter(l);
  }
  // The stored schedule is replaced as a whole or not at all. The new rows are written before the old ones go,
  // so that each line gets a code no line of the contract ever had.
  TBlocEcriture bloc = BlocRevision();
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete(BaseRevision, "SELECT MAX(CBE_CODE) FROM CB_ECHEANCIER" + FiltreContrat(c.Cb_Code));
  // MAX over no rows returns one row holding null, hence the second test.
  const bool anciennes = !q->Eof() && !q->Fields()[0]->IsNull();
  const int32_t ancienMax = anciennes ? creditbail::Entier(*q->Fields()[0]) : 0;
  // Closes the read on the table before rows are written to it.
  q.reset();
  // Must be set before the save: RelireCodes then ignores the old rows, which carry the same line
  // numbers as the new ones.
  FCodeRemplace = ancienMax;
  try {
    EnregistrerEcheancier(0);
  } catch (...) {
    // Left in place, the bound would hide rows from the RelireCodes of a later edit.
    FCodeRemplace = 0;
    throw;
  }
  FCodeRemplace = 0;
  // If the old codes ran up to 53, the new rows start above it and only those up to 53 go.
  if (anciennes)
    KELBdd::ExecuterSQL(BaseRevision, "DELETE FROM CB_ECHEANCIER" + FiltreContrat(c.Cb_Code) +
                                          " AND CBE_CODE <= " + std::to_string(ancienMax));
  bloc.Terminer();
}

// The callback takes no start index; Enregistrer finds it in NumDebEnregistrer.
void TCalculCreditBail::EnregistrerEcheancier(int32_t Index) {
  EnregistrerSousAttente(AttenteEnregistrer, NumDebEnregistrer, Index, ListeEcheance.Count());
}

void TCalculCreditBail::Enregistrer() {
  TBlocEcriture bloc = BlocRevision();
  for (int32_t i = NumDebEnregistrer; i < ListeEcheance.Count(); ++i) {
    AttenteEnregistrer.SetPosition(i);
    // Works on a copy, which EnregistrerLigneEcheance puts back into the list.
    TLigneEcheance l = ListeEcheance.Lire(i);
    EnregistrerLigneEcheance(l);
  }
  // Done once after the loop, since one query finds the codes of all inserted rows.
  RelireCodes();
  bloc.Terminer();
}

// The counters the new rows received, by line number (a counter cannot be read back inside a write block on
// every store).
void TCalculCreditBail::RelireCodes() {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      BaseRevision, "SELECT CBE_CODE, CBE_NUMERO FROM CB_ECHEANCIER" + FiltreContrat(Parent.Cb_Code) +
                        " AND CBE_CODE > " + std::to_string(FCodeRemplace));
  for (; !q->Eof(); q->Next()) {
    const int32_t numero = creditbail::Entier(*q->Fields()[1]);
    // A stored number with no line in the list is skipped, as it would be read out of range.
    if (numero < 0 || numero >= ListeEcheance.Count()) continue;
    TLigneEcheance l = ListeEcheance.Lire(numero);
    // Lines that already have a code keep it; only freshly inserted ones are completed.
    if (l.Cbe_Code != 0 || l.Cbe_Numero != numero) continue;
    l.Cbe_Code = creditbail::Entier(*q->Fields()[0]);
    ListeEcheance.Modifier(l);
  }
}

void TCalculCreditBail::EnregistrerLigneEcheance(TLigneEcheance& Ligne) {
  const KELValSQL& v = KELValSQLJet::Instance();
  const auto bo = [&v](bool B) { return v.Booleen(B); };
  // Names and values are paired by position, for the update as for the insert: a column added here
  // needs its value at the same place below.
  static const std::vector<const char*> Colonnes = {
      "CBE_NUMERO",       "CBE_DATE",         "CBE_PER_DEB",     "CBE_PER_FIN",         "CBE_DATE_MOD",
      "CBE_PER_DEB_MOD",  "CBE_PER_FIN_MOD",  "CBE_MT_LOYER_MOD", "CBE_MT_ASSUR_MOD",   "CBE_MT_LOYER",
      "CBE_MT_ASSUR",     "CBE_TYPE",         "CB_CODE",         "CBE_MT_ELEM",         "CBE_MT_ELEM_MOD",
      "CBE_MT_TVA_ELEM",  "CBE_MT_TVA_ELEM_MOD", "CBE_MT_TVA_LOYER", "CBE_MT_TVA_LOYER_MOD"};
  const std::vector<std::string> valeurs = {
      std::to_string(Ligne.Cbe_Numero),       v.LaDate(Ligne.Cbe_Date),
      v.LaDate(Ligne.Cbe_Per_Deb),            v.LaDate(Ligne.Cbe_Per_Fin),
      bo(Ligne.Cbe_Date_Mod),                 bo(Ligne.Cbe_Per_Deb_Mod),
      bo(Ligne.Cbe_Per_Fin_Mod),              bo(Ligne.Cbe_Mt_Loyer_Mod),
      bo(Ligne.Cbe_Mt_Assur_Mod),             KELValSQL::Monnaie(Ligne.Cbe_Mt_Loyer),
      KELValSQL::Monnaie(Ligne.Cbe_Mt_Assur), std::to_string(static_cast<int>(Ligne.Cbe_Type)),
      v.Texte(Parent.Cb_Code),                KELValSQL::Monnaie(Ligne.Cbe_Mt_Elem),
      bo(Ligne.Cbe_Mt_Elem_Mod),              KELValSQL::Monnaie(Ligne.Cbe_Mt_TVA_Elem),
      bo(Ligne.Cbe_Mt_TVA_Elem_Mod),          KELValSQL::Monnaie(Ligne.Cbe_Mt_TVA_Loyer),
      bo(Ligne.Cbe_Mt_TVA_Loyer_Mod)};
  // A line is updated only if it has a code whose row still exists; otherwise it is inserted.
  if (Ligne.Cbe_Code > 0 && KELBdd::ExisteValeur(BaseRevision, "CB_ECHEANCIER", "CBE_CODE", Ligne.Cbe_Code)) {
    std::string sql;
    for (size_t i = 0; i < Colonnes.size(); ++i) sql += (i == 0 ? "" : ", ") + std::string(Colonnes[i]) + " = " + valeurs[i];
    KELBdd::ExecuterSQL(BaseRevision,
                        "UPDATE CB_ECHEANCIER SET " + sql + " WHERE CBE_CODE = " + std::to_string(Ligne.Cbe_Code));
  } else {
    KELBdd::InsererLitteraux(BaseRevision, "CB_ECHEANCIER", Colonnes, valeurs, false);
  }
  Ligne.Cb_Code = Parent.Cb_Code;
  // After an insert the line goes back without its code, which is why callers run RelireCodes
  // afterwards.
  ListeEcheance.Modifier(Ligne);
}

void TCalculCreditBail::ChargerTout() {
  // Called for its side effect: it creates PosiDate, which the next line dereferences.
  PositionDate();
  PosiDate->Rafraichir();
  ListeEcheance.ToutSupprimer();
  // The order by number brings the head row back to index 0 and each line to the index equal to
  // its number.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      BaseRevision, "SELECT CBE_CODE, CBE_NUMERO, CBE_DATE, CBE_DATE_MOD, CBE_PER_DEB, CBE_PER_DEB_MOD, CBE_PER_FIN, "
                    "CBE_PER_FIN_MOD, CBE_MT_LOYER, CBE_MT_LOYER_MOD, CBE_MT_ASSUR, CBE_MT_ASSUR_MOD, CBE_TYPE, CB_CODE, "
                    "CBE_MT_ELEM, CBE_MT_ELEM_MOD, CBE_MT_TVA_ELEM, CBE_MT_TVA_ELEM_MOD, CBE_MT_TVA_LOYER, "
                    "CBE_MT_TVA_LOYER_MOD FROM CB_ECHEANCIER" + FiltreContrat(Parent.Cb_Code) + " ORDER BY CBE_NUMERO");
  // A null date becomes 0.
  const auto date = [&q](const char* C) { return q->FieldByName(C).IsNull() ? 0.0 : q->FieldByName(C).AsDateTime(); };
  const auto b = [&q](const char* C) { return q->FieldByName(C).AsBoolean(); };
  const auto m = [&q](const char* C) { return q->FieldByName(C).AsCurrency(); };
  for (; !q->Eof(); q->Next()) {
    TLigneEcheance l;
    l.Cbe_Code = creditbail::Entier(q->FieldByName("CBE_CODE"));
    l.Cbe_Numero = creditbail::Entier(q->FieldByName("CBE_NUMERO"));
    l.Cbe_Date = date("CBE_DATE");
    l.Cbe_Date_Mod = b("CBE_DATE_MOD");
    l.Cbe_Per_Deb = date("CBE_PER_DEB");
    l.Cbe_Per_Deb_Mod = b("CBE_PER_DEB_MOD");
    l.Cbe_Per_Fin = date("CBE_PER_FIN");
    l.Cbe_Per_Fin_Mod = b("CBE_PER_FIN_MOD");
    l.Cbe_Mt_Loyer = m("CBE_MT_LOYER");
    l.Cbe_Mt_Loyer_Mod = b("CBE_MT_LOYER_MOD");
    l.Cbe_Mt_Assur = m("CBE_MT_ASSUR");
    l.Cbe_Mt_Assur_Mod = b("CBE_MT_ASSUR_MOD");
    l.Cbe_Type = tleEcheance;
    l.Cb_Code = q->FieldByName("CB_CODE").AsString();
    l.Cbe_Mt_Elem = m("CBE_MT_ELEM");
    l.Cbe_Mt_Elem_Mod = b("CBE_MT_ELEM_MOD");
    l.Cbe_Mt_TVA_Elem = m("CBE_MT_TVA_ELEM");
    l.Cbe_Mt_TVA_Elem_Mod = b("CBE_MT_TVA_ELEM_MOD");
    l.Cbe_Mt_TVA_Loyer = m("CBE_MT_TVA_LOYER");
    l.Cbe_Mt_TVA_Loyer_Mod = b("CBE_MT_TVA_LOYER_MOD");
    l.Millesime = PosiDate->ChercherMillesime(l.Cbe_Date);
    // Both totals are derived on loading and have no column. Rent 1000 with VAT 200, insurance 50,
    // elements 30 with VAT 6 give 206 of VAT and 1286 for the line.
    l.TotalTVA = Arrondi(l.Cbe_Mt_TVA_Loyer + l.Cbe_Mt_TVA_Elem);
    l.TotalLigne = Arrondi(l.Cbe_Mt_Loyer + l.Cbe_Mt_TVA_Loyer + l.Cbe_Mt_Assur + l.Cbe_Mt_Elem + l.Cbe_Mt_TVA_Elem);
    ListeEcheance.Ajouter(l);
  }
}

// Copies only the amounts of the list's total; dates, number and flags stay those of a blank line.
TLigneEcheance TCalculCreditBail::CalculerTotaux() const {
  TLigneEcheance t = ViderEnregLigneEcheance();
  const TLigneEcheance& total = ListeEcheance.Total();
  t.Cbe_Mt_Loyer = total.Cbe_Mt_Loyer;
  t.Cbe_Mt_TVA_Loyer = total.Cbe_Mt_TVA_Loyer;
  t.Cbe_Mt_Assur = total.Cbe_Mt_Assur;
  t.Cbe_Mt_Elem = total.Cbe_Mt_Elem;
  t.Cbe_Mt_TVA_Elem = total.Cbe_Mt_TVA_Elem;
  t.TotalTVA = total.TotalTVA;
  t.TotalLigne = total.TotalLigne;
  return t;
}

// Modes 0 and 1 search from the end for the nearest earlier date, the others from the start, so
// the list must be in date order. With 15 January, 15 February and 15 March, searching 15 February
// gives January in mode 0, February in modes 1, 2 and 4, and March in mode 3.
TLigneEcheance TCalculCreditBail::ChercherEcheanceParDate(int32_t Mode, TDateTime LaDate) const {
  const int32_t n = ListeEcheance.Count();
  const auto convient = [Mode, LaDate](TDateTime D) {
    switch (Mode) {
      case 0: return D < LaDate;
      case 1: return D <= LaDate;
      case 2: return D == LaDate;
      case 3: return D > LaDate;
      case 4: return D >= LaDate;
      default: return false;
    }
  };
  if (Mode == 0 || Mode == 1) {
    for (int32_t i = n - 1; i >= 0; --i)
      if (convient(ListeEcheance.Lire(i).Cbe_Date)) return ListeEcheance.Lire(i);
  } else {
    for (int32_t i = 0; i < n; ++i)
      if (convient(ListeEcheance.Lire(i).Cbe_Date)) return ListeEcheance.Lire(i);
  }
  // Callers get a blank line and no exception, also for an unknown mode.
  return ViderEnregLigneEcheance();
}

TChampEcheancier TCalculCreditBail::ChampToEnum(const std::string& Champ) {
  // The comparison is exact, case included; an unknown name throws.
  for (size_t i = 0; i < std::size(NomsChamps); ++i)
    if (Champ == NomsChamps[i]) return static_cast<TChampEcheancier>(i);
  throw EGestion(Format("Champ calcul crédit bail \"%s\" invalide!", Champ));
}

void TCalculCreditBail::ModifierValeurChamp(int32_t Ligne, TChampEcheancier Champ, Currency Valeur, bool MajCascade) {
  // Only the five amounts can be changed here; another field returns silently, even with a wrong
  // line index.
  if (Champ != tce_Cbe_Mt_loyer && Champ != tce_Cbe_Mt_Assur && Champ != tce_Cbe_Mt_Elem &&
      Champ != tce_Cbe_Mt_Tva_Elem && Champ != tce_Cbe_Mt_Tva_Loyer)
    return;
  if (Ligne < 0 || Ligne >= ListeEcheance.Count())
    throw EGestion("Ligne d'échéancier " + std::to_string(Ligne) + " inexistante !");
  // TVALoyer, used below, reads the contract's VAT rate and recovery flag.
  Parent.Rafraichir();
  const auto reporter = [this, Champ, Valeur](TLigneEcheance& L) {
    switch (Champ) {
      case tce_Cbe_Mt_loyer:
        L.Cbe_Mt_Loyer = Valeur;
        L.Cbe_Mt_Loyer_Mod = true;
        // A new rent recomputes its VAT, replacing one typed earlier: 500 at 20 gives 100.
        L.Cbe_Mt_TVA_Loyer = TVALoyer(Valeur);
        if (Parent.Cb_Tva_Recup) L.Cbe_Mt_TVA_Loyer_Mod = true;
        break;
      case tce_Cbe_Mt_Assur:
        L.Cbe_Mt_Assur = Valeur;
        L.Cbe_Mt_Assur_Mod = true;
        break;
      case tce_Cbe_Mt_Elem:
        L.Cbe_Mt_Elem = Valeur;
        L.Cbe_Mt_Elem_Mod = true;
        break;
      case tce_Cbe_Mt_Tva_Elem:
        L.Cbe_Mt_TVA_Elem = Valeur;
        L.Cbe_Mt_TVA_Elem_Mod = true;
        break;
      case tce_Cbe_Mt_Tva_Loyer:
        L.Cbe_Mt_TVA_Loyer = Valeur;
        L.Cbe_Mt_TVA_Loyer_Mod = true;
        break;
      default:
        break;
    }
  };
  // Covers the edited line and the cascade, so that they are stored together.
  TBlocEcriture bloc = BlocRevision();
  TLigneEcheance l = ListeEcheance.Lire(Ligne);
  reporter(l);
  ListeEcheance.Modifier(l);
  EnregistrerLigneEcheance(l);
  // Needed when the edited line had no stored row and was inserted.
  RelireCodes();
  if (MajCascade) {
    // The same value goes to every following line in memory first, then one pass stores them. From
    // the last line, the loop and the save have nothing to do.
    for (int32_t i = Ligne + 1; i < ListeEcheance.Count(); ++i) {
      TLigneEcheance suivante = ListeEcheance.Lire(i);
      reporter(suivante);
      ListeEcheance.Modifier(suivante);
    }
    EnregistrerEcheancier(Ligne + 1);
  }
  bloc.Terminer();
}

}  // namespace kel
