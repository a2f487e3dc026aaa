/*
 * Builds the printable tables of the leasing contracts: list, rents to pay, year-end charges,
 * comparison with depreciation, financial amortisation, schedule and characteristics. A print
 * starts from EditionCreditBail for its heading and columns, then PourChaqueContrat loads the
 * contracts one after another and a lambda adds their rows. The year-end charge prints first
 * collect rows and leave sorting and sub-totals to ImprimerParTypeNature, while the rent prints
 * walk a schedule with ParcourirLoyers. Rows are plain cells matched to columns by position, so a
 * change of columns must be carried into the rows, totals and blank cells. The tables are returned
 * to the caller without being printed here.
 */
#include "yearend/leasing/EtatsCreditBail.h"

#include <algorithm>
#include <array>
#include <tuple>
#include <cmath>
#include <map>
#include <memory>

#include "assets/engine/CalculImmo.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/TableMemBalArc.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ContexteEcritures.h"
#include "dossier/context/Monnaies.h"
#include "dossier/context/ParametresDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELListes.h"
#include "foundation/KELValSQL.h"
#include "ui/TAttente.h"
#include "yearend/framework/UtilsORI.h"
#include "yearend/leasing/OutilsCreditBail.h"

namespace kel {

namespace {

using creditbail::Arrondi;
using creditbail::BaseRevision;

// Zero becomes an empty cell, in totals as well as in rows.
std::string MontantEtat(Currency C) { return C == Currency() ? std::string() : KELFormater::Nombre(C, ktcMonnetaire); }
std::string DateEtat(TDateTime D) { return D > 0 ? KELFormater::Date(D) : std::string(); }

// A print of the type: its title (the leasing one or the credit-bail one), the dossier, the period and the
// currency lines, its columns.
TEditionTableau EditionCreditBail(TTypeFinancement Type, const char* TitreLocation, const char* TitreCreditBail,
                                  std::initializer_list<TEditionTableau::TColonne> Colonnes, bool Paysage) {
  TEditionTableau e;
  e.Titre = Type == tfLocationFinanciere ? TitreLocation : TitreCreditBail;
  // Callers rely on this order: dossier first, period second, currency last. The currency line
  // exists just when DossierNonExprimeEnEuro is false, so code that replaces or removes the last
  // line must repeat that test, or it would hit the period line.
  e.EnTetes = {Format(" %s - %s", RepertoireDossierEnCours(), NomDossier()), LibellePeriodeTraitement()};
  if (!DossierNonExprimeEnEuro()) e.EnTetes.push_back("Exprimé en " + LibelleMonnaie(MonnaieDossier()));
  e.Pied = RaisonSocialeCabinet();
  e.PiedDateHeure = true;
  e.Colonnes = Colonnes;
  e.Paysage = Paysage;
  return e;
}

// Each contract of the type whose number lies in the range (the ticked ones only with Coches), in number order,
// loaded with its schedule, and its row of the query (Colonnes of CREDIT_BAIL).
template <typename F>
void PourChaqueContrat(TTypeFinancement Type, const std::string& Debut, const std::string& Fin, bool Coches, F&& Action,
                       const std::string& Colonnes = "CB_CODE") {
  // Both bounds are included and compared as text by the database. Colonnes must contain CB_CODE,
  // which the loop reads, plus any column that Action wants from the row.
  const KELValSQL& v = KELValSQLJet::Instance();
  TCreditBail c;
  for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
           BaseRevision, "SELECT " + Colonnes + " FROM CREDIT_BAIL WHERE CB_CODE >= " + v.Texte(Debut) + " AND CB_CODE <= " +
                             v.Texte(Fin) + " AND CB_TYPE_FINANCEMENT = " + std::to_string(static_cast<int>(Type)) +
                             (Coches ? " AND CB_COCHER = TRUE" : "") + " ORDER BY CB_CODE");
       !q->Eof(); q->Next()) {
    // The same contract object serves the whole loop, so Action must copy what it keeps: a
    // reference into the contract would show the next one's data.
    c.SetNumeroCreditBail(q->FieldByName("CB_CODE").AsString());
    c.Echeancier().ChargerTout();
    Action(c, *q);
  }
}

// A print's filling under its wait window "Patientez" (the work inline without windows): its first text and the
// bar's maximum (none at 0).
template <typename F>
void SousAttente(const std::string& Texte, int Maximum, F&& Travail) {
  TAttente a("AttenteChargement");
  a.SetTexte(Texte);
  a.SetPosition(0);
  a.SetValeurMax(Maximum);
  // The lambda holds Travail and the window by reference, so the work must not outlive this call.
  a.SurTraitement = [&](TAttente*) { Travail(a); };
  a.Executer();
}

// The rents (schedule lines after the head one) of the ticked contracts of the type in the range.
int CompterEcheancesCreditBail(TTypeFinancement Type, const std::string& Debut, const std::string& Fin) {
  // The filter matches the loops that call Avancer: ticked contracts, lines numbered above 0. The
  // count serves as the bar's maximum, one step per rent.
  const KELValSQL& v = KELValSQLJet::Instance();
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      BaseRevision, "SELECT COUNT(*) AS NB FROM CREDIT_BAIL INNER JOIN CB_ECHEANCIER ON CREDIT_BAIL.CB_CODE = CB_ECHEANCIER.CB_CODE "
                    "WHERE CREDIT_BAIL.CB_CODE >= " + v.Texte(Debut) + " AND CREDIT_BAIL.CB_CODE <= " + v.Texte(Fin) +
                    " AND CB_TYPE_FINANCEMENT = " + std::to_string(static_cast<int>(Type)) +
                    " AND CB_COCHER = TRUE AND CBE_NUMERO > 0");
  return q->Eof() ? 0 : q->FieldByName("NB").AsInteger();
}

// One step of the bar, with the contract and the rent or line it loads.
void Avancer(TAttente& Attente, const std::string& Contrat, int32_t Numero) {
  // Moves on from the present position, so the bar keeps growing from one contract to the next.
  Attente.SetPosition(Attente.Position() + 1);
  Attente.SetTexte(Format("Chargement en cours %s %d", Contrat, Numero));
}

// The amount in the currency Monnaie.
Currency EnMonnaie(const TCreditBail& C, char Monnaie, Currency M) {
  return C.Cb_Monnaie == Monnaie ? M : ConvertirMontantMonnaie(Monnaie, M);
}
// The amount in the dossier's currency.
Currency EnDossier(const TCreditBail& C, Currency M) { return EnMonnaie(C, MonnaieDossier(), M); }

// Each amount added to its total.
template <size_t N>
void Cumuler(std::array<Currency, N>& Totaux, const std::array<Currency, N>& Montants) {
  // Rounding at each addition keeps a total equal to the sum of the rounded steps. The shared N
  // makes the compiler refuse arrays of different sizes.
  for (size_t i = 0; i < N; ++i) Totaux[i] = Arrondi(Totaux[i] + Montants[i]);
}

// The leading cells, then the amounts.
template <size_t N>
std::vector<std::string> LigneMontants(std::vector<std::string> Cellules, const std::array<Currency, N>& Montants) {
  for (Currency m : Montants) Cellules.push_back(MontantEtat(m));
  return Cellules;
}

// The warning under a contract converted into Monnaie, over all the columns.
void AvertirConversion(TEditionTableau& E, char Monnaie) {
  // The row is sized from the columns, with the text in its first cell and the others empty.
  std::vector<std::string> l(E.Colonnes.size());
  l[0] = Format("* Attention, la conversion de cette édition en %s peut entraîner des écarts.", LibelleMonnaie(Monnaie));
  E.Lignes.push_back(std::move(l));
}

// The rate of one period of the contract, to four decimals, from its annual rate R (in %).
Currency TauxPeriode(const TCreditBail& C, double R) {
  // With twelve periods a year, an annual 5 gives 5 / 12 = 0.41667, kept as 0.4167. The floor of 1
  // avoids a division by zero when the periodicity has no count of periods.
  return Currency::DepuisDouble(std::round(R / std::max(NbPeriodesAn(static_cast<int32_t>(C.Cb_Periodicite)), 1) * 10000) / 10000);
}

// A rent split as on a loan: the first one all capital, the last one closing what is still financed, the others
// bearing the period's interest on it. Encours is what is still financed, after the rent.
struct TPartLoyer {
  Currency Interet, Amortissement;
};
// Encours is both read and updated, so rents must be passed in schedule order. With 10000 financed
// and a period rate of 1, a first rent of 1000 leaves 9000; a second of 1000 bears 90 of interest
// and 910 of capital, leaving 8090; a last one of 8200 gives 110 of interest and closes at zero.
TPartLoyer PartLoyer(Currency& Encours, Currency Loyer, bool Premier, bool Dernier, Currency Taux) {
  TPartLoyer p;
  // Tested before Dernier, so the rent of a one-rent contract is all capital and bears no
  // interest.
  if (Premier) {
    p.Amortissement = Loyer;
    Encours = Arrondi(Encours - Loyer);
  } else if (Dernier) {
    // Interest here is the remainder, not a rate: it absorbs the rounding differences of the
    // earlier rents. Encours must be read twice before it is set to zero.
    p.Interet = Arrondi(Loyer - Encours);
    p.Amortissement = Encours;
    Encours = Currency();
  } else {
    // The interest bears on the balance before this rent, so it is computed ahead of the update of
    // Encours.
    p.Interet = CalculerPourcentage(Encours, Taux);
    p.Amortissement = Arrondi(Loyer - p.Interet);
    Encours = Arrondi(Encours - p.Amortissement);
  }
  return p;
}

// The rows by type, nature and account code, rows of one key in the order they were made.
template <typename TLigne>
void TrierParTypeNatureCode(std::vector<TLigne>& Lignes) {
  // Indexes are sorted instead of the rows, which gives each row its original rank for the
  // tie-break and moves the rows just once.
  std::vector<size_t> ordre(Lignes.size());
  for (size_t i = 0; i < ordre.size(); ++i) ordre[i] = i;
  std::sort(ordre.begin(), ordre.end(), [&Lignes](size_t A, size_t B) {
    const TLigne &a = Lignes[A], &b = Lignes[B];
    const auto ka = std::tie(a.Type, a.Nature, a.Code), kb = std::tie(b.Type, b.Nature, b.Code);
    // std::sort does not keep equal elements in order by itself. Comparing the indexes on equal
    // keys does, so the rows of one contract stay in the order they were collected.
    return ka != kb ? ka < kb : A < B;
  });
  std::vector<TLigne> triees;
  triees.reserve(Lignes.size());
  for (size_t i : ordre) triees.push_back(std::move(Lignes[i]));
  Lignes.swap(triees);
}

// The rows sorted by type, nature and account, printed in a group of rows per type (Titre of its type), under a
// row per nature with its "Sous Total", the type closed by its "Total". Cellules gives a row's cells, Montants
// its amounts, Sommes the cells of a total.
template <typename TLigne, typename FTitre, typename FCellules, typename FMontants, typename FSommes>
void ImprimerParTypeNature(TEditionTableau& E, std::vector<TLigne>& Lignes, FTitre&& Titre, FCellules&& Cellules,
                           FMontants&& Montants, FSommes&& Sommes) {
  // The loops below detect a change of type or nature between neighbouring rows, so without this
  // sort a group would be split into several.
  TrierParTypeNatureCode(Lignes);
  // Indexed by a row's Nature, so callers may use 0, 1 and 2 alone.
  static const char* const natures[] = {"Loyer", "Assurance", "Autres"};
  using TSommes = decltype(Montants(Lignes.front()));
  // The index moves in the innermost loop. Each outer pass starts on a row that matches its own
  // type and nature, so at least one row is consumed and the loops end. With no row, nothing is
  // printed, not even a total.
  for (size_t i = 0; i < Lignes.size();) {
    const int32_t type = Lignes[i].Type;
    // The group records the index of its first row, so it must be added before the rows of the
    // type.
    E.GroupesLignes.push_back({{Titre(type)}, E.Lignes.size()});
    TSommes total{};
    while (i < Lignes.size() && Lignes[i].Type == type) {
      const int32_t nature = Lignes[i].Nature;
      std::vector<std::string> entete(E.Colonnes.size());
      entete[0] = natures[nature];
      E.Lignes.push_back(std::move(entete));
      TSommes sous{};
      for (; i < Lignes.size() && Lignes[i].Type == type && Lignes[i].Nature == nature; ++i) {
        E.Lignes.push_back(Cellules(Lignes[i]));
        Cumuler(sous, Montants(Lignes[i]));
      }
      E.Lignes.push_back(Sommes("Sous Total", sous));
      // The type's total is built from the sub-totals, not from the rows, so the printed figures
      // add up.
      Cumuler(total, sous);
    }
    E.Lignes.push_back(Sommes("Total", total));
  }
}

}  // namespace

void BornesCreditBail(TTypeFinancement Type, std::string& Debut, std::string& Fin) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      BaseRevision, "SELECT Min(CB_CODE) as CBDebut, Max(CB_CODE) as CBFin FROM CREDIT_BAIL WHERE (CB_TYPE_FINANCEMENT = " +
                        std::to_string(static_cast<int>(Type)) + ")");
  // Min and Max over no contract still return a row, holding nulls. The null test turns this into
  // an empty bound; Eof alone would not catch it.
  Debut = q->Eof() || q->FieldByName("CBDebut").IsNull() ? std::string() : q->FieldByName("CBDebut").AsString();
  Fin = q->Eof() || q->FieldByName("CBFin").IsNull() ? std::string() : q->FieldByName("CBFin").AsString();
}

// One row per contract, then the contracts that are new in the exercise, then the total.
// SelectionSeule limits the list to the ticked contracts.
TEditionTableau ListeCreditBailEdition(TTypeFinancement Type, const std::string& Debut, const std::string& Fin,
                                       bool SelectionSeule) {
  TEditionTableau e = EditionCreditBail(Type, "Liste des locations financières", "Liste des crédits-bails",
                                        {{"N° Contrat - Organisme", 38, false},
                                         {"Objet", 28, false},
                                         {"Compte", 18, false},
                                         {"Début", 16, false},
                                         {"Durée", 10, false},
                                         {"Fin", 16, false},
                                         {"d'origine", 20, true},
                                         {"H.T.", 17, true},
                                         {"du", 17, true},
                                         {"Taux", 10, true}},
                                        false);
  // The two-line heads: the upper labels over their columns.
  e.Groupes = {{"Date", 3, 1}, {"Date", 5, 1}, {"Valeur", 6, 1}, {"Echéance", 7, 1}, {"Reste", 8, 1}};
  // Indexed by the numeric value of the periodicity, which must lie between 0 and 3.
  static const char* const lettres[] = {"M", "T", "S", "A"};
  // nouveau is a part of total, not a complement to it: a new contract is added to both.
  std::array<Currency, 3> nouveau{}, total{};
  PourChaqueContrat(Type, Debut, Fin, SelectionSeule, [&](TCreditBail& c, TKELQuery&) {
    const int32_t periodicite = static_cast<int32_t>(c.Cb_Periodicite);
    // The second asset's cost counts just when the contract is flagged as having two assets. The
    // sum is rounded before its conversion.
    const Currency valeur = EnDossier(c, Arrondi(c.Cb_Mt_Org + (c.Cb_Deux_Biens ? c.DeuxBiens.Cbbd_Mt_Org_2 : Currency())));
    const Currency echeance = EnDossier(c, c.DerniereEcheanceN().Cbe_Mt_Loyer);
    const Currency reste = EnDossier(c, c.RedevanceAPayerFinN());
    // The annual rate is a fraction; the first 100 makes it a percentage and the second keeps two
    // decimals. For example, 0.04567 becomes 456.7, rounded to 457, then 4.57.
    const Currency taux = Currency::DepuisDouble(std::round(c.CalculerTauxAnnuel() * 100 * 100) / 100);
    const std::array<Currency, 3> montants{valeur, echeance, reste};
    Cumuler(total, montants);
    // An origin date on the first day of the exercise already counts as new.
    if (c.Cb_Date_Org >= DebutExercice()) Cumuler(nouveau, montants);
    // The duration is a number of periods: 20 periods of three months end 60 months after the
    // origin. Without an origin date, the result is 0, which DateEtat leaves blank.
    const TDateTime fin =
        c.Cb_Date_Org > 0 ? DatePlusNMois(c.Cb_Duree * NbMoisParPeriodicite(periodicite), c.Cb_Date_Org) : 0;
    std::vector<std::string> l = LigneMontants({c.Cb_Code + " - " + c.Cb_Org, c.Cb_Objet, c.Cpt_Code, DateEtat(c.Cb_Date_Org),
                                                Format("%d %s", c.Cb_Duree, lettres[periodicite]), DateEtat(fin)},
                                               montants);
    // The rate is the tenth cell, after six texts and three amounts. It is not summed, hence the
    // empty cell closing the two total rows.
    l.push_back(MontantEtat(taux));
    e.Lignes.push_back(std::move(l));
  });
  // Without a contract, the table keeps no row and no total.
  if (!e.Lignes.empty()) {
    e.Lignes.push_back(LigneMontants({"Nouveau dans l'exercice", "", "", "", "", ""}, nouveau));
    e.Lignes.back().push_back("");
    e.Totaux = LigneMontants({"Total", "", "", "", "", ""}, total);
    e.Totaux.push_back("");
  }
  return e;
}

// Lists ticked and unticked contracts alike, marks the ticked ones with an X and totals them apart
// from the whole. Amounts are converted to the dossier's currency before being added.
TEditionTableau RedevancesAPayerCreditBail(TTypeFinancement Type, const std::string& Debut, const std::string& Fin) {
  TEditionTableau e = EditionCreditBail(Type, "Locations financières - Redevances à payer", "Crédits-bails - Redevances à payer",
                                        {{"", 4, false},
                                         {"N° Contrat - Organisme - Objet", 39, false},
                                         {"Début", 16.5, true},
                                         {"Exercice", 16.5, true},
                                         {"Exercice", 16.5, true},
                                         {"Fin", 16.5, true},
                                         {"au plus", 16.5, true},
                                         {"au plus", 16.5, true},
                                         {"+ 5 ans", 16.5, true},
                                         {"Date", 15, false},
                                         {"Valeur", 16.5, true}},
                                        false);
  // The two-line heads: the upper labels over their columns.
  e.Groupes = {{"Exercice", 2, 1}, {"Souscription", 3, 1}, {"Payées", 4, 1}, {"Exercice", 5, 1},
               {"1 an", 6, 1},     {"+ 1 à 5 ans", 7, 1},  {"Rachat", 9, 2}};
  std::array<Currency, 8> total{}, selection{};
  // The seven amounts, the buy-back date, its value.
  const auto cellules = [](std::vector<std::string> Debut, const std::array<Currency, 8>& M, const std::string& Rachat) {
    // Seven amounts stand before the buy-back date and the eighth after it, so the array cannot be
    // passed to LigneMontants in one piece.
    std::vector<std::string> l = LigneMontants(std::move(Debut), std::array<Currency, 7>{M[0], M[1], M[2], M[3], M[4], M[5], M[6]});
    l.push_back(Rachat);
    l.push_back(MontantEtat(M[7]));
    return l;
  };
  SousAttente("Traitement en cours...", 0, [&](TAttente&) {
    PourChaqueContrat(Type, Debut, Fin, false, [&](TCreditBail& c, TKELQuery& q) {
      // A schedule of more than its head line, its first rent not after the exercise.
      if (c.Echeancier().NbEcheance() <= 1 || c.Echeancier().LireEchance(1).Millesime > 0) return;
      // Reads a column beyond the default one: the call names "CB_CODE, CB_COCHER" as its last
      // argument for this purpose.
      const bool coche = q.FieldByName("CB_COCHER").AsBoolean();
      Currency un, unACinq, plusDeCinq;
      un = c.RedevanceAPayer1AnAuPlus();
      unACinq = c.RedevanceAPayer1A5AnsAuPlus();
      plusDeCinq = c.RedevanceAPayerPlusDe5Ans();
      // The order of these eight amounts is that of the columns: due at the start, subscribed,
      // paid, due at the end, the three maturities, then the buy-back value, which cellules sets
      // apart.
      const std::array<Currency, 8> m{EnDossier(c, c.RedevanceAPayerDebutN()), EnDossier(c, c.SouscriptionN()),
                                      EnDossier(c, c.RedevancePayerDansN()),   EnDossier(c, c.RedevanceAPayerFinN()),
                                      EnDossier(c, un),                        EnDossier(c, unACinq),
                                      EnDossier(c, plusDeCinq),                EnDossier(c, c.TotalRachat())};
      e.Lignes.push_back(cellules({coche ? "X" : "", c.Cb_Code + " - " + c.Cb_Org + " - " + c.Cb_Objet}, m, DateEtat(c.Cb_Date_Rachat)));
      Cumuler(total, m);
      if (coche) Cumuler(selection, m);
    }, "CB_CODE, CB_COCHER");
  });
  if (!e.Lignes.empty()) {
    // The selection is an ordinary last row, whereas the overall total goes into Totaux. Both
    // leave the buy-back date empty.
    e.Lignes.push_back(cellules({"", "Total Sélectionné"}, selection, ""));
    e.Totaux = cellules({"", "Total"}, total, "");
  }
  return e;
}

// Finds, contract by contract, the part of an instalment that belongs to the other side of the
// revision date. Ticks are ignored. Rows are collected during the pass and grouped afterwards,
// since one contract can give both prepaid and accrued rows.
TEditionTableau ChargesConstateesCreditBail(TTypeFinancement Type, const std::string& Debut, const std::string& Fin) {
  TEditionTableau e = EditionCreditBail(Type, "Locations financières", "Crédits-bails",
                                        {{"N° Contrat - Organisme - Objet", 70, false},
                                         {"Compte", 22, false},
                                         {"Der. Ech", 22, true},
                                         {"Prorata", 18, false},
                                         {"Montant", 22, true}},
                                        false);
  // The insertion at the front pushes the dossier line from index 0 to 1, which is the line
  // rewritten next.
  e.EnTetes.insert(e.EnTetes.begin(), "Charges constatées d'avance et charges à payer");
  e.EnTetes[1] = Format("%s -%s", RepertoireDossierEnCours(), NomDossier());
  struct TLigneCharge {
    int32_t Type = 0, Nature = 0;
    std::string Code, Libelle, Compte, Prorata;
    Currency Echeance, Montant;
  };
  std::vector<TLigneCharge> lignes;
  const TDateTime revision = DateRevision();
  SousAttente("Traitement en cours...", 0, [&](TAttente&) {
    PourChaqueContrat(Type, Debut, Fin, false, [&](TCreditBail& c, TKELQuery&) {
      TListeEcheance echeances;
      c.ChercherEcheanceEcritureFinAnnee(echeances);
      // When the search finds no instalment, the first one of the next exercise is tried instead.
      // It still has to pass the position test below.
      if (echeances.Count() == 0) echeances.Ajouter(c.PremiereEcheanceNP1());
      const std::string libelle = c.Cb_Code + " - " + c.Cb_Org + " - " + c.Cb_Objet;
      for (int32_t i = 0; i < echeances.Count(); ++i) {
        const TLigneEcheance l = echeances.Lire(i);
        const int32_t position = PositionDateEcheance(l.Cbe_Per_Deb, l.Cbe_Per_Fin, l.Cbe_Date, revision);
        // Only an instalment that straddles the revision date has a part at it.
        if (position != 0 && position != 1) continue;
        // The position becomes the type of the row: 0 is printed as a prepaid charge, 1 as a
        // charge to pay.
        const TProrata prorata = CalculerProrataRevision(position, l.Cbe_Per_Deb, l.Cbe_Per_Fin);
        // A zero dividend means that no part of the period is concerned, so neither the rent nor
        // its accessories give a row.
        if (prorata.Dividende == Currency()) continue;
        const std::string texte = LibelleProrata(prorata);
        // Adds one row for one amount of the instalment, with the full amount beside its prorated
        // part. The part is prorated in the contract's currency and converted afterwards.
        const auto ajouter = [&](int32_t Nature, const std::string& Compte, Currency Plein) {
          const Currency part = EnDossier(c, AppliquerProrata(prorata, Plein));
          // The rent (nature 0) keeps its row even when its part is zero; insurance and other
          // elements are dropped in that case.
          if (Nature != 0 && part == Currency()) return;
          lignes.push_back({position, Nature, c.Cb_Code, libelle, Compte, texte, EnDossier(c, Plein), part});
        };
        ajouter(0, c.Cpt_Code, l.Cbe_Mt_Loyer);
        ajouter(1, c.CompteAssur(), l.Cbe_Mt_Assur);
        if (l.Cbe_Mt_Elem > Currency())
          for (int32_t k = 0; k < c.ListeAutreElement.Count(); ++k) {
            const TLigneAutreElement el = c.ListeAutreElement.Lire(k);
            // An element has one amount for the first rent and another for the following ones. A
            // line numbered 0 or less takes zero, which ajouter then drops.
            const Currency montant = l.Cbe_Numero == 1 ? el.Cbae_Mt_1 : l.Cbe_Numero > 1 ? el.Cbae_Mt_2 : Currency();
            ajouter(2, el.Cpt_Code, montant);
          }
      }
    });
  });
  // Runs after the whole pass, because sorting by type and nature mixes the rows of different
  // contracts.
  ImprimerParTypeNature(
      e, lignes, [](int32_t Kind) { return Kind == 1 ? "Charges à payer" : "Charges constatées d'avance"; },
      [](const TLigneCharge& l) {
        return std::vector<std::string>{l.Libelle, l.Compte, MontantEtat(l.Echeance), l.Prorata, MontantEtat(l.Montant)};
      },
      [](const TLigneCharge& l) { return std::array<Currency, 1>{l.Montant}; },
      [](const char* Libelle, const std::array<Currency, 1>& S) { return LigneMontants({Libelle, "", "", ""}, S); });
  return e;
}

// Explains the exercise's charge as what fell due, corrected by the prepaid or accrued parts at
// both ends. For a contract, a and b hold the kind at the start and at the end: 0 prepaid, 1
// accrued, 2 neither. The pair decides which rows are written and with which signs.
TEditionTableau JustificationChargesCreditBail(TTypeFinancement Type, const std::string& Debut, const std::string& Fin) {
  TEditionTableau e = EditionCreditBail(Type, "Locations financières", "Crédits-bails",
                                        {{"N° Contrat - Organisme", 45, false},
                                         {"Objet", 35, false},
                                         {"Compte", 20, false},
                                         {"Echu dans l'exercice", 22, true},
                                         {"Constaté d'avance Début", 22, true},
                                         {"Constaté d'avance Fin", 22, true},
                                         {"Charge de l'exercice", 22, true}},
                                        false);
  e.EnTetes.insert(e.EnTetes.begin(), "Justification des comptes de Charges");
  struct TLigneJustif {
    int32_t Type = 0, Nature = 0;
    std::string Code, Organisme, Objet, Compte;
    Currency Echu, Debut, Fin, Charge;
  };
  std::vector<TLigneJustif> lignes;
  // The opening position is taken on the eve of the exercise: for an exercise starting on 1
  // January, s0 is 31 December.
  const TDateTime s0 = DebutExercice() - 1, s1 = DateRevision();
  SousAttente("Traitement en cours...", 0, [&](TAttente&) {
    PourChaqueContrat(Type, Debut, Fin, false, [&](TCreditBail& c, TKELQuery&) {
      TListeEcheance debut, fin;
      // The calls fill the lists and return the kinds in one step; the lists are then prorated at
      // s0 and s1.
      const int32_t a = c.ChercherEcheanceCharge(debut, false), b = c.ChercherEcheanceCharge(fin, true);
      // The instalments' parts at a date, each prorated for its own position there.
      struct TParts {
        Currency Loyer, Assurance;
        std::vector<std::pair<TLigneEcheance, TProrata>> Lignes;
      };
      const auto parts = [](const TListeEcheance& L, TDateTime Reference) {
        TParts p;
        for (int32_t i = 0; i < L.Count(); ++i) {
          const TLigneEcheance l = L.Lire(i);
          const int32_t position = PositionDateEcheance(l.Cbe_Per_Deb, l.Cbe_Per_Fin, l.Cbe_Date, Reference);
          // An instalment that is in neither position at the reference date adds nothing to the
          // sums and is not kept in Lignes.
          if (position != 0 && position != 1) continue;
          const TProrata prorata = CalculerProrata(position, l.Cbe_Per_Deb, l.Cbe_Per_Fin, Reference);
          const TLigneEcheance r = TCreditBail::ProratiserLigneEcheance(l, prorata);
          p.Loyer = Arrondi(p.Loyer + r.Cbe_Mt_Loyer);
          p.Assurance = Arrondi(p.Assurance + r.Cbe_Mt_Assur);
          // Keeps the full instalment with its prorata, not the prorated copy, because the other
          // elements are prorated later from their own amounts.
          p.Lignes.emplace_back(l, prorata);
        }
        return p;
      };
      const TParts d = parts(debut, s0), f = parts(fin, s1);
      const TLigneEcheance echu = c.EchuDansExerciceN();
      // The rows of one amount by the kinds at both ends; the charge by its kind.
      const auto ecrire = [&](int32_t Nature, const std::string& Compte, Currency E, Currency D, Currency F, bool Element) {
        // The three arguments are the lambda's own copies. Converting them before any formula
        // makes the printed charge agree with the amounts shown beside it.
        E = EnDossier(c, E);
        D = EnDossier(c, D);
        F = EnDossier(c, F);
        const auto ligne = [&](int32_t Kind, Currency De, Currency Fi) {
          Currency charge;
          // Take 1200 fallen due, 100 at the start and 150 at the end. Prepaid at both ends gives
          // 1200 + 100 - 150 = 1150; accrued at both gives 150 + 1200 - 100 = 1250; prepaid then
          // accrued gives 1450; accrued then prepaid gives 950.
          switch (Kind) {
            // Prepaid at the start (charged now) or accrued there (charged before); accrued at the end (charged
            // now) or prepaid there (charged after).
            case 5: charge = Arrondi(E + (a == 0 ? De : Currency() - De) + (b == 1 ? Fi : Currency() - Fi)); break;
            case 0: charge = Arrondi(E + De - Fi); break;
            // Serves accrued charges, and also kind 2 when neither end has one.
            default: charge = Arrondi(Fi + E - De); break;
          }
          lignes.push_back({Kind, Nature, c.Cb_Code, c.Cb_Org, c.Cb_Objet, Compte, E, De, Fi, charge});
        };
        // Equal kinds give one row under that kind. Two different kinds, neither of them 2, give
        // one row of type 5 whose signs depend on a and b.
        if (a == b) {
          ligne(a, D, F);
        } else if (a == 2 || b == 2) {
          // The Element test drops an empty row for the other elements, while rent and insurance
          // keep theirs. Since a and b differ here, at most one of these two calls is made.
          if (a != 2 && (!Element || E != Currency() || D != Currency())) ligne(a, D, Currency());
          if (b != 2 && (!Element || E != Currency() || F != Currency())) ligne(b, Currency(), F);
          // Neither kind at one end: what fell due counts once, with the kind of the other end.
        } else {
          ligne(5, D, F);
        }
      };
      // A row is wanted as soon as one of the three amounts is not zero: a contract may have a
      // part at one end with nothing fallen due in the exercise.
      if (echu.Cbe_Mt_Loyer != Currency() || d.Loyer != Currency() || f.Loyer != Currency())
        ecrire(0, c.Cpt_Code, echu.Cbe_Mt_Loyer, d.Loyer, f.Loyer, false);
      if (echu.Cbe_Mt_Assur != Currency() || d.Assurance != Currency() || f.Assurance != Currency())
        ecrire(1, c.CompteAssur(), echu.Cbe_Mt_Assur, d.Assurance, f.Assurance, false);
      if (echu.Cbe_Mt_Elem > Currency())
        for (int32_t k = 0; k < c.ListeAutreElement.Count(); ++k) {
          const TLigneAutreElement el = c.ListeAutreElement.Lire(k);
          // An element without a positive amount for the first or the following rents cannot
          // contribute and is passed over.
          if (el.Cbae_Mt_1 <= Currency() && el.Cbae_Mt_2 <= Currency()) continue;
          // Repeats for one element what parts did for rent and insurance, with the proratas saved
          // there. Each instalment picks the element's first or following amount by its number,
          // and a kind of 2 gives zero without looking at the instalments.
          const auto partElement = [&el](const TParts& P, int32_t Kind) {
            Currency total;
            if (Kind == 2) return total;
            for (const auto& [l, prorata] : P.Lignes) {
              const Currency m = l.Cbe_Numero == 1 ? el.Cbae_Mt_1 : l.Cbe_Numero > 1 ? el.Cbae_Mt_2 : Currency();
              total = Arrondi(total + AppliquerProrata(prorata, m));
            }
            return total;
          };
          const Currency ee = c.AutreElemEchuDansExerciceN(el), dd = partElement(d, a), ff = partElement(f, b);
          if (ee == Currency() && dd == Currency() && ff == Currency()) continue;
          ecrire(2, el.Cpt_Code, ee, dd, ff, true);
        }
    });
  });
  // Types are printed in numeric order, so the mixed group, type 5, comes last.
  ImprimerParTypeNature(
      e, lignes,
      [](int32_t Kind) {
        return Kind == 5   ? "Charges constatées d'avance et à payer"
               : Kind == 1 ? "Charges à payer"
               : Kind == 2 ? "Charges ni constatées d'avance, ni à payer"
                           : "Charges constatées d'avance";
      },
      [](const TLigneJustif& l) {
        return std::vector<std::string>{l.Code + " - " + l.Organisme, l.Objet, l.Compte, MontantEtat(l.Echu), MontantEtat(l.Debut),
                                        MontantEtat(l.Fin), MontantEtat(l.Charge)};
      },
      [](const TLigneJustif& l) { return std::array<Currency, 4>{l.Echu, l.Debut, l.Fin, l.Charge}; },
      [](const char* Libelle, const std::array<Currency, 4>& S) { return LigneMontants({Libelle, "", ""}, S); });
  return e;
}

namespace {

// A negative key brings its own minus sign, hence the separate format: 2 gives "N+2" and -1 gives
// "N-1".
std::string TitreSousTotal(TSousTotal SousTotal, int32_t Cle) {
  if (SousTotal == tstAnneeCivile) return Format("Total année %d", Cle);
  if (Cle == 0) return "Total exercice N";
  return Cle > 0 ? Format("Total exercice N+%d", Cle) : Format("Total exercice N%d", Cle);
}

// The contract's heading lines of the rent prints: its group, one line a piece of information.
void EnTeteContrat(TEditionTableau& E, const TCreditBail& C, size_t Colonnes, const std::vector<std::string>& Infos) {
  // Each contract from a page of its own, its number again at the top of the pages it goes on to.
  E.SuiteGroupe = "(suite...)";
  E.SuiteGroupeNouvellePage = true;
  // The group starts at the index of the first information line, so it has to be recorded before
  // these lines are added.
  E.GroupesLignes.push_back({{"Numéro du contrat " + C.Cb_Code}, E.Lignes.size()});
  for (const std::string& i : Infos) {
    std::vector<std::string> l(Colonnes);
    l[0] = i;
    E.Lignes.push_back(std::move(l));
  }
}

// Each rent of the contract's schedule (numbered from 1) in order, Fermer called with the key of its sub-total
// (its calendar year, or its exercise from the current one) when the key changes and after the last rent.
template <typename FLoyer, typename FFermer>
void ParcourirLoyers(TCreditBail& C, TSousTotal SousTotal, TPositionDate& Positions, FLoyer&& Loyer, FFermer&& Fermer) {
  int32_t cle = 0;
  // A flag is needed because 0 is a real key, that of exercise N, and could not also mean "no rent
  // yet".
  bool premiere = true;
  for (int32_t i = 0; i < C.Echeancier().NbEcheance(); ++i) {
    const TLigneEcheance l = C.Echeancier().LireEchance(i);
    // The head line is not a rent: it is left out before it can open a sub-total.
    if (l.Cbe_Numero <= 0) continue;
    int a = 0, m = 0, j = 0;
    DecodeDate(l.Cbe_Date, a, m, j);
    const int32_t cleLigne = SousTotal == tstAnneeCivile ? a : Positions.ChercherMillesime(l.Cbe_Date);
    // Closing with the old key comes before the new rent is handed over, so the caller can print
    // and reset its sub-total without mixing two years. The lines must follow date order, or a
    // year would be closed more than once.
    if (!premiere && cleLigne != cle) Fermer(cle);
    cle = cleLigne;
    premiere = false;
    Loyer(l);
  }
  // Closes the last year, which no change of key would do. A schedule without rents calls neither
  // function.
  if (!premiere) Fermer(cle);
}

}  // namespace

// Sets, exercise by exercise, the rents of a ticked contract against the interest and depreciation
// that a loan-financed purchase would have borne. Rents and depreciation are first gathered by
// exercise, then printed, because they come from two sources that need not cover the same years.
TEditionTableau ComparaisonLoyersCreditBail(TTypeFinancement Type, const std::string& Debut, const std::string& Fin) {
  TEditionTableau e = EditionCreditBail(Type, "Locations financières", "Crédits-bail",
                                        {{"Exercice Du", 45, false},
                                         {"Exercice Au", 25, false},
                                         {"Loyers", 28, true},
                                         {"Intérêts Financiers", 28, true},
                                         {"Amortissements Immobilisations", 28, true},
                                         {"Ecart", 28, true}},
                                        false);
  e.EnTetes.insert(e.EnTetes.begin(), "Comparaison loyers / retraitements financiers");
  const char dossier = MonnaieDossier();
  TPositionDate positions(false);
  SousAttente("Chargement en cours", CompterEcheancesCreditBail(Type, Debut, Fin), [&](TAttente& Attente) {
    PourChaqueContrat(Type, Debut, Fin, true, [&](TCreditBail& c, TKELQuery&) {
      const bool convertir = c.Cb_Monnaie != dossier;
      const double r = c.CalculerTauxAnnuel() * 100;
      const Currency valeur = EnDossier(c, Arrondi(c.Cb_Mt_Org + (c.Cb_Deux_Biens ? c.DeuxBiens.Cbbd_Mt_Org_2 : Currency())));
      // Per exercise: rents, interest, depreciation.
      std::map<int32_t, std::array<Currency, 3>> exercices;
      // PartLoyer lowers this balance rent after rent, while valeur stays intact for the heading.
      Currency capital = valeur;
      const int32_t n = c.Echeancier().NbEcheance();
      const Currency tauxPeriode = TauxPeriode(c, r);
      // Starts at 1 to pass over the schedule's head line; n counts that line, so the last rent is
      // n - 1.
      for (int32_t k = 1; k < n; ++k) {
        Avancer(Attente, c.Cb_Code, k);
        const TLigneEcheance l = c.ChercherEcheance(k);
        const Currency loyer = EnDossier(c, l.Cbe_Mt_Loyer);
        const Currency interet = PartLoyer(capital, loyer, l.Cbe_Numero == 1, k == n - 1, tauxPeriode).Interet;
        Cumuler(exercices[positions.ChercherMillesime(l.Cbe_Date)], {loyer, interet, Currency()});
      }
      for (const std::string& immo : {c.NumImmoPremierBien(), c.NumImmoDeuxiemeBien()}) {
        // A contract with one asset has no second number, so the blank one is skipped.
        if (Trim(immo).empty()) continue;
        TListeMontants dotations;
        TDateTime debut = 0;
        DotationsImmobilisation(immo, dotations, debut, 1, true, FinExercice());
        // Depreciation comes as a list without dates: entry i belongs to the i-th exercise after
        // the one holding debut. With a first key of -2, entry 3 goes to exercise N+1. Exercises
        // without any rent get their entry here.
        const int32_t premier = positions.ChercherMillesime(debut);
        for (int32_t i = 0; i < dotations.Count(); ++i) {
          Attente.SetTexte(Format("Chargement en cours %s %d", c.Cb_Code, i));
          // operator[] creates the exercise when the rents did not, which is what lets
          // depreciation run beyond the schedule.
          std::array<Currency, 3>& x = exercices[premier + i];
          x[2] = Arrondi(x[2] + dotations.LMontants(i));
        }
      }
      std::string monnaie = LibelleMonnaie(c.Cb_Monnaie);
      // Capitalises the first letter when it is an unaccented lower-case one; an empty label is
      // left alone.
      if (!monnaie.empty() && monnaie[0] >= 'a' && monnaie[0] <= 'z') monnaie[0] = static_cast<char>(monnaie[0] - 'a' + 'A');
      EnTeteContrat(e, c, 6,
                    {"Objet " + c.Cb_Objet, "Organisme " + c.Cb_Org, "Compte n°" + c.Cpt_Code + " " + LibelleCompte(c.Cpt_Code),
                     "Monnaie d'origine " + monnaie + (convertir ? " *" : ""), "Date d'origine " + DateEtat(c.Cb_Date_Org),
                     "Valeur d'origine " + MontantEtat(valeur), "Taux Annuel " + KELFormater::Nombre(static_cast<long double>(r), ktc4Decimales) + "%"});
      std::array<Currency, 4> total{};
      for (const auto& [millesime, x] : exercices) {
        const TPeriode p = positions.DateMillesime(millesime);
        // The gap is what the rents cost beyond interest and depreciation: 1200 of rents, 300 of
        // interest and 700 of depreciation leave 200. A negative gap means that the rents cost
        // less.
        const std::array<Currency, 4> m{x[0], x[1], x[2], Arrondi(x[0] - x[1] - x[2])};
        e.Lignes.push_back(LigneMontants({DateEtat(p.Deb), DateEtat(p.Fin)}, m));
        Cumuler(total, m);
      }
      e.Lignes.push_back(LigneMontants({"Total", ""}, total));
      if (convertir) AvertirConversion(e, dossier);
    });
  });
  return e;
}

// Shows, rent by rent, the split between interest and capital, with the balance still financed.
// Amounts are converted to Monnaie before the split, so interest is computed on converted figures.
TEditionTableau AmortissementFinancierCreditBail(TTypeFinancement Type, const std::string& Debut, const std::string& Fin,
                                                 char Monnaie, TSousTotal SousTotal) {
  TEditionTableau e = EditionCreditBail(Type, "Tableau d'amortissements financiers des locations financières",
                                        "Tableau d'amortissements financiers des crédits-bails",
                                        {{"Date", 40, false},
                                         {"N°", 12, false},
                                         {"Loyer", 28, true},
                                         {"Intérêts", 28, true},
                                         {"Amortissement financier", 30, true},
                                         {"En cours financier", 30, true}},
                                        false);
  // The same test as in EditionCreditBail guards this line: without it, the period line would be
  // overwritten.
  if (!DossierNonExprimeEnEuro()) e.EnTetes.back() = "Exprimé en " + LibelleMonnaie(Monnaie);
  TPositionDate positions(false);
  SousAttente("Chargement en cours", CompterEcheancesCreditBail(Type, Debut, Fin), [&](TAttente& Attente) {
    PourChaqueContrat(Type, Debut, Fin, true, [&](TCreditBail& c, TKELQuery&) {
      const double r = c.CalculerTauxAnnuel() * 100;
      Currency encours = EnMonnaie(c, Monnaie, Arrondi(c.Cb_Mt_Org + c.DeuxBiens.Cbbd_Mt_Org_2));
      const Currency p = TauxPeriode(c, r);
      std::string monnaie = LibelleMonnaie(c.Cb_Monnaie);
      // Must come before the rents are walked: the original value is printed from encours, which
      // PartLoyer then reduces.
      EnTeteContrat(e, c, 6,
                    {"Objet " + c.Cb_Objet, "Organisme " + c.Cb_Org, "Compte n°" + c.Cpt_Code + " " + LibelleCompte(c.Cpt_Code),
                     "Taux Annuel " + KELFormater::Nombre(static_cast<long double>(r), ktc4Decimales) + "%", "Valeur d'origine " + MontantEtat(encours),
                     "Date d'origine " + DateEtat(c.Cb_Date_Org),
                     "Monnaie d'origine " + monnaie + (c.Cb_Monnaie != MonnaieDossier() ? " *" : "")});
      std::array<Currency, 3> annee{}, total{};
      ParcourirLoyers(
          c, SousTotal, positions,
          [&](const TLigneEcheance& l) {
            Avancer(Attente, c.Cb_Code, l.Cbe_Numero);
            const Currency loyer = EnMonnaie(c, Monnaie, l.Cbe_Mt_Loyer);
            // The last rent is recognised by its number being equal to the contract's duration.
            // The call updates encours, so the balance printed at the end of the row is the one
            // after the rent.
            const TPartLoyer part = PartLoyer(encours, loyer, l.Cbe_Numero == 1, l.Cbe_Numero == c.Cb_Duree, p);
            const std::array<Currency, 3> x{loyer, part.Interet, part.Amortissement};
            e.Lignes.push_back(LigneMontants({DateEtat(l.Cbe_Date), std::to_string(l.Cbe_Numero)}, x));
            e.Lignes.back().push_back(MontantEtat(encours));
            Cumuler(annee, x);
            Cumuler(total, x);
          },
          [&](int32_t Cle) {
            e.Lignes.push_back(LigneMontants({TitreSousTotal(SousTotal, Cle), ""}, annee));
            e.Lignes.back().push_back("");
            // A blank line after each year's total.
            e.Lignes.emplace_back(e.Colonnes.size());
            // Clears the sub-total for the next year; total keeps running until the end of the
            // contract.
            annee = {};
          });
      e.Lignes.push_back(LigneMontants({"Total", ""}, total));
      e.Lignes.back().push_back("");
      if (c.Cb_Monnaie != MonnaieDossier()) AvertirConversion(e, MonnaieDossier());
    });
  });
  return e;
}

// Prints the stored schedule of each contract in the range, ticked or not, with taxes and
// accessories. Nothing is recalculated beyond the conversion and the two sums closing a row.
TEditionTableau EcheancierCreditBailEdition(TTypeFinancement Type, const std::string& Debut, const std::string& Fin,
                                            char Monnaie, TSousTotal SousTotal) {
  TEditionTableau e = EditionCreditBail(Type, "Locations financières - Echéancier", "Crédits-bails - Echéancier",
                                        {{"Date Echéance", 34, false},
                                         {"N° ", 10, false},
                                         {"Loyer", 20, true},
                                         {"TVA Loyer", 18, true},
                                         {"Assurance", 18, true},
                                         {"Autre élém.", 18, true},
                                         {"TVA élém.", 18, true},
                                         {"Total TVA", 18, true},
                                         {"Total ligne", 20, true}},
                                        false);
  if (!DossierNonExprimeEnEuro()) e.EnTetes.back() = "Exprimé en " + LibelleMonnaie(Monnaie);
  TPositionDate positions(false);
  PourChaqueContrat(Type, Debut, Fin, false, [&](TCreditBail& c, TKELQuery&) {
    const bool convertir = c.Cb_Monnaie != Monnaie;
    const auto enMonnaie = [&](Currency M) { return EnMonnaie(c, Monnaie, M); };
    std::vector<std::string> infos{"Objet " + c.Cb_Objet, "Organisme " + c.Cb_Org,
                                   "Compte n°" + c.Cpt_Code + " " + LibelleCompte(c.Cpt_Code)};
    if (convertir) infos.push_back("Monnaie d'origine en " + LibelleMonnaie(c.Cb_Monnaie) + " *");
    EnTeteContrat(e, c, 9, infos);
    std::array<Currency, 7> annee{}, total{};
    ParcourirLoyers(
        c, SousTotal, positions,
        [&](const TLigneEcheance& l) {
          // Five amounts come from the line; the last two places start at zero and are filled just
          // below.
          std::array<Currency, 7> x{enMonnaie(l.Cbe_Mt_Loyer), enMonnaie(l.Cbe_Mt_TVA_Loyer), enMonnaie(l.Cbe_Mt_Assur),
                                    enMonnaie(l.Cbe_Mt_Elem), enMonnaie(l.Cbe_Mt_TVA_Elem)};
          // The total VAT is a reminder and does not enter the row's total, where both taxes are
          // already counted. With 1000, 200, 30, 50 and 10, x[5] is 210 and x[6] is 1290, not
          // 1500.
          x[5] = Arrondi(x[1] + x[4]);
          x[6] = Arrondi(x[0] + x[1] + x[2] + x[3] + x[4]);
          e.Lignes.push_back(LigneMontants({DateEtat(l.Cbe_Date), std::to_string(l.Cbe_Numero)}, x));
          Cumuler(annee, x);
          Cumuler(total, x);
        },
        [&](int32_t Cle) {
          e.Lignes.push_back(LigneMontants({TitreSousTotal(SousTotal, Cle), ""}, annee));
          annee = {};
        });
    e.Lignes.push_back(LigneMontants({"Total", ""}, total));
    if (convertir) AvertirConversion(e, Monnaie);
  });
  return e;
}

// A form rather than a list: five untitled columns filled with captions and values, one group per
// contract. Amounts are left in the contract's own currency, which is why the currency is named in
// the group's title.
TEditionTableau CaracteristiquesCreditBail(TTypeFinancement Type, const std::string& Debut, const std::string& Fin) {
  TEditionTableau e = EditionCreditBail(Type, "Caractéristiques d'une location financière", "Caractéristiques d'un crédit-bail",
                                        {{"", 55, false}, {"", 45, false}, {"", 20, false}, {"", 33, false}, {"", 32, false}},
                                        false);
  e.EnTetes[0] = Format("%s - %s", RepertoireDossierEnCours(), NomDossier());
  // The currency line is the contract's: in each group.
  if (!DossierNonExprimeEnEuro()) e.EnTetes.pop_back();
  const auto oui = [](bool B) { return std::string(B ? "OUI" : "NON"); };
  PourChaqueContrat(Type, Debut, Fin, false, [&](TCreditBail& c, TKELQuery&) {
    e.GroupesLignes.push_back(
        {{DossierNonExprimeEnEuro() ? std::string() : "Exprimé en " + LibelleMonnaie(c.Cb_Monnaie)}, e.Lignes.size()});
    // A caption and its value, then a second pair; the third column is the other elements' VAT rate only.
    const auto ligne = [&e](std::string A, std::string B = "", std::string C = "", std::string D = "") {
      e.Lignes.push_back({std::move(A), std::move(B), "", std::move(C), std::move(D)});
    };
    const int32_t periodicite = static_cast<int32_t>(c.Cb_Periodicite);
    ligne(" Identification");
    ligne("Numéro du contrat ", c.Cb_Code);
    ligne("Objet ", c.Cb_Objet);
    ligne("Organisme ", c.Cb_Org);
    ligne("Compte comptable ", c.Cpt_Code + " " + LibelleCompte(c.Cpt_Code));
    ligne(" Caractéristiques");
    ligne("Date d'origine ", DateEtat(c.Cb_Date_Org), "Date de rachat ", DateEtat(c.Cb_Date_Rachat));
    ligne("Périodicité ", LibellePeriodicite(periodicite), LibelleDureePeriodicite(periodicite), std::to_string(c.Cb_Duree));
    ligne("Jour échéance ", std::to_string(c.Cb_Jour_Ech));
    ligne("TVA récupérable ", oui(c.Cb_Tva_Recup), "Taux TVA ", MontantEtat(c.Cb_Tx_TVA));
    ligne("Voiture de tourisme", oui(c.Cb_Voit_Tour), "Deux biens distincts ", oui(c.Cb_Deux_Biens));
    ligne("Sûreté réelle ", oui(c.Cb_Surete));
    ligne(" Valeurs", "Libellé", "Valeur d'origine", "Valeur de rachat");
    ligne("1er bien", c.DeuxBiens.Cbbd_Libelle_1, MontantEtat(c.Cb_Mt_Org), MontantEtat(c.Cb_Mt_Rachat));
    ligne("2ème bien", c.DeuxBiens.Cbbd_Libelle_2, MontantEtat(c.DeuxBiens.Cbbd_Mt_Org_2), MontantEtat(c.DeuxBiens.Cbbd_Mt_Rachat_2));
    // Both buy-back values are needed together, for the total row and for the comparison with the
    // deposit below.
    const Currency rachat = Arrondi(c.Cb_Mt_Rachat + c.DeuxBiens.Cbbd_Mt_Rachat_2);
    ligne("Total ", "", MontantEtat(Arrondi(c.Cb_Mt_Org + c.DeuxBiens.Cbbd_Mt_Org_2)), MontantEtat(rachat));
    ligne("Monnaie ", std::string(1, c.Cb_Monnaie));
    ligne("Total redevances", MontantEtat(c.Cb_Redevance), "Dépôt initial", MontantEtat(c.Cb_Depot_Init));
    // The deposit is set against the buy-back price and one side at most is shown. A price of 500
    // with a deposit of 200 leaves 300 to pay; with a deposit of 800, 300 is to be returned. When
    // they are equal, both cells are blank.
    const Currency d = Arrondi(rachat - c.Cb_Depot_Init);
    ligne("Reste à payer", MontantEtat(d >= Currency() ? d : Currency()), "Restitution dépot",
          MontantEtat(d >= Currency() ? Currency() : Currency() - d));
    ligne(" Loyers", "", "Première échéance", "Deuxième échéance");
    const TPeriode p2 = c.CalculerPeriodeDeuxiemeEcheance();
    ligne("Date d'échéance", "", DateEtat(c.Cb_Date_Ech_1), DateEtat(c.Cb_Date_Ech_2));
    ligne("Début de période", "", DateEtat(c.Cb_Date_Per_Ech_Deb), DateEtat(p2.Deb));
    ligne("Fin de période", "", DateEtat(c.Cb_Date_Per_Ech_Fin), DateEtat(p2.Fin));
    // The second rent is asked of the schedule, while the first is read from the contract. It is
    // kept in a variable because the total of the instalments uses it again.
    const Currency loyer2 = c.Echeancier().CalculerMontantEcheance();
    ligne("Loyer", "", MontantEtat(c.Cb_Loyer), MontantEtat(loyer2));
    ligne("Assurance décès", c.CompteAssur(), MontantEtat(c.Cb_Mt_Assur_1), MontantEtat(c.Cb_Mt_Assur_2));
    const TLigneAutreElement& el = c.ListeAutreElement.Total();
    ligne("Total des autres éléments", "", MontantEtat(el.Cbae_Mt_1), MontantEtat(el.Cbae_Mt_2));
    // Adds rent, insurance and other elements for the first instalment, then for the second; VAT
    // is not included.
    ligne("Total échéances", "", MontantEtat(Arrondi(c.Cb_Loyer + c.Cb_Mt_Assur_1 + el.Cbae_Mt_1)),
          MontantEtat(Arrondi(loyer2 + c.Cb_Mt_Assur_2 + el.Cbae_Mt_2)));
    ligne(" Immobilisation(s)", "Premier bien " + c.NumImmoPremierBien(), "Deuxième bien " + c.NumImmoDeuxiemeBien());
    // The section is printed just for contracts flagged as a touring car, so the number of rows
    // varies from one contract to another.
    if (c.Cb_Voit_Tour) {
      const TInfoVehiculeTourisme& v = c.FInfoVehiculeTourisme;
      ligne(" Voiture de tourisme");
      ligne("Numéro d'immatriculation ", v.Cbvt_Immat, "Date d'immatriculation ", DateEtat(v.Cbvt_Date_Immat));
      ligne("Marque ", v.Cbvt_Marque, "Genre", v.Cbvt_Genre);
      ligne("Carrosserie ", v.Cbvt_Carrosserie, "Puissance ", v.Cbvt_Puissance);
      ligne("Date de mise en circulation ", DateEtat(v.Cbvt_Date_Circul));
    }
    ligne(" Autres éléments");
    e.Lignes.push_back({"Libellé", "Compte", "Taux TVA", "Mt. 1er échéance", "Mt. 2ième échéance"});
    // The totals are added up again from the rows printed here, with rounding at each step, and
    // belong to the current contract alone.
    Currency t1, t2;
    // A contract without other elements still has its line, empty.
    if (c.ListeAutreElement.Count() == 0) ligne("");
    for (int32_t k = 0; k < c.ListeAutreElement.Count(); ++k) {
      const TLigneAutreElement a = c.ListeAutreElement.Lire(k);
      // Built without the helper, because the VAT rate goes into the third column, which the
      // helper leaves empty.
      e.Lignes.push_back(
          {a.Cbae_Libelle, a.Cpt_Code, MontantEtat(a.Cbae_Tx_TVA), MontantEtat(a.Cbae_Mt_1), MontantEtat(a.Cbae_Mt_2)});
      t1 = Arrondi(t1 + a.Cbae_Mt_1);
      t2 = Arrondi(t2 + a.Cbae_Mt_2);
    }
    ligne("Total", "", MontantEtat(t1), MontantEtat(t2));
  });
  return e;
}

}  // namespace kel
