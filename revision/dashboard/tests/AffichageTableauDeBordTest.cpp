// What the dashboard's frames show, from records filled by hand: shares, the donuts' marks and outside counts,
// the category lists cut at nine or ten, the texts and colours of the financial view, the comparison date, the
// splits and month charts, the progress rows and the balance by cycle with its totals at 4 decimals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/Conversions.h"
#include "revision/dashboard/AffichageTableauDeBord.h"

namespace kel {
namespace {

// Background colour handed to the builders under test. The donuts paint their remaining slice with
// it, so a wrong slice order shows up as a colour mismatch.
constexpr TColor kFond = RGB(240, 240, 240);

// Keeps one entry per slice, in drawing order. A slice without a mark gives an empty string and is
// not skipped, so positions in the expected lists match those in Points.
std::vector<std::string> Marques(const TSerieGraphique& S) {
  std::vector<std::string> r;
  for (const TPointGraphique& p : S.Points) r.push_back(p.Marque);
  return r;
}
std::vector<double> Valeurs(const TSerieGraphique& S) {
  std::vector<double> r;
  for (const TPointGraphique& p : S.Points) r.push_back(p.Valeur);
  return r;
}
// Category i carries the count i and the code "Ci", so the sums are easy to check by hand: twelve
// categories hold 78 notes, the first ten 55, the last three 33.
std::vector<TCategorieNote> Categories(int n) {
  std::vector<TCategorieNote> r;
  for (int i = 1; i <= n; ++i) r.push_back({"Cat " + std::to_string(i), i, "C" + std::to_string(i)});
  return r;
}

TEST(AffichageTableauDeBord, PartsEntieresEtTitre) {
  // 199 of 200 is 99.5 %, cut to 99 and not rounded to 100. A total of 0 gives 0 instead of a
  // division.
  EXPECT_EQ(PartEntiere(199, 200), 99);
  EXPECT_EQ(PartEntiere(5, 0), 0);
  const TDateTime r = EncodeDate(2024, 6, 30), d = EncodeDate(2024, 1, 1), f = EncodeDate(2024, 12, 31);
  EXPECT_EQ(TitreTableauDeBord(r, "DUPONT", d, f, 'E', ""),
            "Tableau de bord de la révision du 30/06/2024\nDUPONT Exercice du 01/01/2024 au 31/12/2024 (dossier exprimé en euros)");
  const std::string franc = TitreTableauDeBord(r, "D", d, f, 'F', "Franc suisse");
  // The offset counts bytes, not characters: "é" takes two in UTF-8, so this 34-character ending
  // is 35 long. Changing the expected text means recounting it, since a start position past the
  // end makes substr throw.
  EXPECT_EQ(franc.substr(franc.size() - 35), " (dossier exprimé en Franc suisse)");
  const std::string vide = TitreTableauDeBord(r, "D", d, f, 'F', "");
  // An empty currency label is left as it is: the closing bracket directly follows the space, with
  // no fallback to euros.
  EXPECT_EQ(vide.substr(vide.size() - 22), "(dossier exprimé en )");

  struct Cas { int L, H; bool Max; int AttenduL, AttenduH; };
  // Against the limits 1600 x 800, one dimension too large is enough to replace both: 1000 x 900
  // becomes 1280 x 720 although its width fits. A maximised window keeps its size, and so does one
  // that fits.
  for (const Cas& c : {Cas{1900, 700, false, 1280, 720}, Cas{1000, 900, false, 1280, 720}, Cas{1000, 900, true, 1000, 900},
                       Cas{1000, 700, false, 1000, 700}}) {
    int l = c.L, h = c.H;
    // The size is passed by reference and changed in place, hence the copies: the messages below
    // still print the size the case started from.
    TailleFenetreRestauree(l, h, 1600, 800, c.Max);
    EXPECT_EQ(l, c.AttenduL) << c.L << "x" << c.H;
    EXPECT_EQ(h, c.AttenduH) << c.L << "x" << c.H;
  }
}

TEST(AffichageTableauDeBord, AnneauxDesSections) {
  // 95 visaed of 100: the remaining slice too small for its mark, its count beside the chart.
  TAnneauAvancement c = AnneauCoherence(95, 100, kFond);
  // The remaining share comes first and the done share second. With a total of 100 the percentages
  // equal the counts, so the entries and acquisitions cases further down are what tell shares from
  // counts.
  EXPECT_EQ(Valeurs(c.Serie), (std::vector<double>{5, 95}));
  EXPECT_EQ(Marques(c.Serie), (std::vector<std::string>{"", "95"}));
  EXPECT_EQ(c.Serie.Points[0].Couleur, kFond);
  EXPECT_EQ(c.Serie.Points[1].Couleur, CouleurFait);
  EXPECT_EQ(c.LabelReste, "5");
  EXPECT_EQ(c.LabelFait, "");
  // All visaed: no mark at 100 %, nothing beside the chart for the empty slice.
  c = AnneauCoherence(7, 7, kFond);
  EXPECT_EQ(Marques(c.Serie), (std::vector<std::string>{"", ""}));
  // Joining the two labels checks both at once: the result is empty only if each one is.
  EXPECT_EQ(c.LabelReste + c.LabelFait, "");
  // Entries: a slice only for a count not 0, small below 10 % (exactly 10 % keeps its mark).
  TAnneauAvancement e = AnneauEcritures(9, 0, kFond);
  // ASSERT and not EXPECT, because the next line indexes the first slice and must not run on an
  // empty series.
  ASSERT_EQ(e.Serie.Points.size(), 1u);
  EXPECT_EQ(e.Serie.Points[0].Couleur, CouleurFait);
  e = AnneauEcritures(90, 10, kFond);
  EXPECT_EQ(Marques(e.Serie), (std::vector<std::string>{"10", "90"}));
  // Acquisitions: the slices are counts; 10 % is small there.
  const TAnneauAvancement a = AnneauAcquisitions(90, 10, kFond);
  // Same figures as the entries just above, but the 10 loses its mark and moves beside the chart:
  // the threshold is inclusive here and exclusive there.
  EXPECT_EQ(Valeurs(a.Serie), (std::vector<double>{10, 90}));
  EXPECT_EQ(Marques(a.Serie), (std::vector<std::string>{"", "90"}));
  EXPECT_EQ(a.LabelReste, "10");
}

TEST(AffichageTableauDeBord, GuideDeRevision) {
  // A record with no question at all is reported by a flag, which a caller can test before using
  // the rings and legends.
  EXPECT_TRUE(GuideAvancement(TQuestions{}, kFond).Aucune);
  TQuestions q;
  q.NombreQuestion = 200;
  q.NombreOui = 150;
  q.NombreSansObjet = 8;  // 4 %: no mark
  q.NombreNon = 0;
  // The four answers add up to the 200 questions: 150 + 8 + 0 + 42. Keep that sum when changing
  // one of them, as the percentages below depend on it.
  q.NombreNonVise = 42;
  const TGuideAvancement g = GuideAvancement(q, kFond);
  ASSERT_EQ(g.Detaille.Points.size(), 3u);  // no "non" slice
  // The slices follow the order yes, not applicable, no, not visaed. An empty one is left out, so
  // the not visaed slice moves up to index 2 here.
  EXPECT_EQ(g.Detaille.Points[1].Couleur, CouleurSansObjet);
  EXPECT_EQ(Marques(g.Detaille), (std::vector<std::string>{"150", "", "42"}));
  EXPECT_EQ(g.LegendeOui, "75% oui");
  EXPECT_EQ(g.LegendeSansObjet, "4% sans objets");
  EXPECT_EQ(g.LegendeNon, "");
  EXPECT_EQ(g.LegendeNonVisees, "21% non visées");
  // Visaed means answered in some way: 150 + 8 + 0 = 158 of 200, so 79 %. A question marked not
  // applicable counts as done.
  EXPECT_EQ(g.TotQuestion, "79% visées sur un total de 200 questions.");
  // The simplified ring holds percentages, remaining share first, whereas the marks of the
  // detailed ring are counts.
  EXPECT_EQ(Valeurs(g.Simplifie), (std::vector<double>{21, 79}));
  EXPECT_EQ(g.TotQuestionViseSimpl, "79% visées");
}

TEST(AffichageTableauDeBord, PointsMoisCategoriesEtComptesDAttente) {
  EXPECT_EQ(NombrePointsEnSuspens(1), (TTexteColore{"1", CouleurRouge}));
  EXPECT_EQ(NombrePointsEnSuspens(0), (TTexteColore{"0", CouleurVert}));
  EXPECT_EQ(TextePointsEnSuspens(1), "point en suspens en attente d'intégration");
  // Zero takes the singular, as French grammar wants; the plural starts at 2.
  EXPECT_EQ(TextePointsEnSuspens(0), "point en suspens en attente d'intégration");
  EXPECT_EQ(TextePointsEnSuspens(2), "points en suspens en attente d'intégration");

  std::vector<TInfoEcritureValidee> mois;
  // Fourteen records for a band of twelve: the last two wrap round to January and February. March
  // is expected at index 2, so it is the first twelve that are kept. March has only the first flag
  // set, April has both.
  for (int m = 1; m <= 14; ++m) mois.push_back({'M', (m - 1) % 12 + 1, 2024, m == 3 || m == 4, m == 4});
  const std::vector<TMoisEcriture> bande = BandeMois(mois);
  ASSERT_EQ(bande.size(), 12u);
  EXPECT_EQ(bande[2].Conseil, "Mars 2024");
  EXPECT_TRUE(bande[2].Bleu);
  EXPECT_FALSE(bande[3].Bleu);  // validated and unvalidated entries
  EXPECT_FALSE(bande[0].Bleu);

  // Twelve categories: nine rows, then the three others summed without a code.
  std::vector<TLigneCategorie> l = LignesCategories(Categories(12), 9);
  // Nine rows plus the one that groups the rest; the size is asserted before rows 8 and 9 are
  // read.
  ASSERT_EQ(l.size(), 10u);
  EXPECT_EQ(l[8], (TLigneCategorie{"Cat 9", 9, "C9"}));
  EXPECT_EQ(l[9], (TLigneCategorie{"Autres catégories", 10 + 11 + 12, ""}));
  // Exactly as many categories as the limit: no grouping row is added for an empty rest.
  EXPECT_EQ(LignesCategories(Categories(9), 9).size(), 9u);

  TInfoCompteAttente att;
  TCompteAttenteAvancement c = CompteAttenteAvancement(att);
  EXPECT_EQ(c.Montant, (TTexteColore{"0€", CouleurVert}));
  EXPECT_EQ(c.Lignes, "(aucun compte d'attente mouvementé)");
  EXPECT_FALSE(c.Cliquable);
  att.PremierCptAtt = "47100000";
  // The balance is still 0 here: lines on a suspense account are enough to show their count and
  // make the row clickable.
  att.NbLigneSoldeCptAttMvt = 4;
  c = CompteAttenteAvancement(att);
  EXPECT_EQ(c.Lignes, "(4 lignes)");
  EXPECT_TRUE(c.Cliquable);
  att.SoldeCptAttMvt = Currency::DepuisDouble(-12.5);
  // A negative balance is red too, so the colour depends on the balance being other than 0, not on
  // its sign.
  EXPECT_EQ(CompteAttenteAvancement(att).Montant.Couleur, CouleurRouge);
}

TEST(AffichageTableauDeBord, LigneDUnCycleDeComptes) {
  // The record holds 10 revised, 3 supervised and 40 accounts in all. That gives 25 % revised, 30
  // accounts remaining, and 7.5 % supervised, cut to 7. The code '*' stands for all cycles and
  // gets no "code - " prefix, unlike 'A' below.
  const TLigneCycleCompte tous = LigneCycleCompte('*', {10, 3, 40, "Tous"}, kFond);
  EXPECT_EQ(tous.Libelle, "Tous");
  ASSERT_EQ(tous.Barres.size(), 4u);
  EXPECT_EQ(tous.Barres[1].Points[0].Marque, "30");  // remaining 75 %
  EXPECT_EQ(tous.Barres[2].Points[0].Valeur, 25);
  EXPECT_EQ(tous.Barres[3].Points[0].Marque, "");  // supervised 7 %: counted outside
  EXPECT_EQ(tous.AucunCptRev, "3");
  const TLigneCycleCompte vide = LigneCycleCompte('A', {0, 0, 0, "Immobilisations"}, kFond);
  EXPECT_EQ(vide.Libelle, "A - Immobilisations");
  EXPECT_TRUE(vide.AucunCompte);
  // Without accounts no bar is built at all, so the bars must not be indexed before AucunCompte
  // has been checked.
  EXPECT_TRUE(vide.Barres.empty());
}

TEST(AffichageTableauDeBord, IndicateursFinanciers) {
  TIndicateurFinancier marge;
  marge.MontantN = 1200;
  marge.MontantNM1 = 1000;
  marge.Tendance = true;
  marge.DifferenceMontant = 200;
  marge.DifferencePourcentage = Currency::DepuisEntier(20);
  marge.PourcentCAN = Currency::DepuisEntier(12);
  marge.PourcentCANM1 = Currency::DepuisEntier(10);
  // The flags are, in order: the indicator is the result, a previous exercise exists, amounts are
  // in thousands.
  TBlocIndicateur b = BlocIndicateur(marge, false, true, false);
  EXPECT_EQ(b.Difference, (TTexteColore{"+ 200,00 €", CouleurFavorable}));
  EXPECT_EQ(b.DifferencePourcentage, (TTexteColore{"+ 20%", CouleurFavorable}));
  EXPECT_EQ(b.PartCA, "12% du CA");
  EXPECT_TRUE(b.Icone.Visible && b.Icone.Hausse);
  // A rising result: the sign before its amount only.
  b = BlocIndicateur(marge, true, true, false);
  EXPECT_EQ(b.Legende, "Bénéfices :");
  EXPECT_EQ(b.Difference.Texte, "+ 200,00 €");
  EXPECT_EQ(b.DifferencePourcentage.Texte, "20%");
  // A fall.
  TIndicateurFinancier perte = marge;
  perte.MontantN = -300;
  perte.Tendance = false;
  perte.DifferenceMontant = -1300;
  b = BlocIndicateur(perte, true, true, false);
  EXPECT_EQ(b.Legende, "Pertes :");
  EXPECT_EQ(b.Valeur.Couleur, CouleurRouge);
  // The minus belongs to the formatted number and touches it, while the plus of a rise and the
  // minus of a percentage are added in front with a space.
  EXPECT_EQ(b.Difference, (TTexteColore{"-1 300,00 €", CouleurRouge}));
  EXPECT_EQ(b.DifferencePourcentage.Texte, "- 20%");
  // No previous exercise: "-", nothing compared.
  b = BlocIndicateur(marge, false, false, false);
  EXPECT_EQ(b.ValeurNM1, "-");
  EXPECT_EQ(b.PartCANM1 + b.Difference.Texte + b.DifferencePourcentage.Texte, "");
  EXPECT_FALSE(b.Icone.Visible);
  // Thousand-euro mode.
  EXPECT_EQ(TexteMontant(12340.0, true), "12,34 k€");
  // Chart values are rounded to whole units after the division: 12.6 thousand gives 13. The text
  // form just above keeps two decimals.
  EXPECT_EQ(ValeurGraphique(12600, true), 13);
  EXPECT_EQ(ValeurGraphique(12600.4, false), 12600);

  TCapitauxPropre cp;
  cp.MontantCapitalN = 5000;
  cp.MontantTotalN = 5000;
  const TCapitauxAffiches c = CapitauxAffiches(cp, false, false);
  // The nine lines are there even when just two amounts are filled; an amount of 0 shows as "-".
  ASSERT_EQ(c.Lignes.size(), 9u);
  EXPECT_EQ(c.Lignes[0].N, "5 000,00 €");
  EXPECT_EQ(c.Lignes[0].NM1, "-");
  EXPECT_EQ(c.Lignes[4].Libelle, "Report à nouveau");
  EXPECT_EQ(c.Lignes[4].N, "-");
  EXPECT_EQ(c.Difference.Texte, "");
  EXPECT_FALSE(c.Icone.Visible);
}

TEST(AffichageTableauDeBord, TextesDInformationEtDateDeComparaison) {
  struct Cas { TDateTime Revision, Attendue; };
  // The last day of February is matched with the last day of February, in both directions between
  // leap and common years. Other dates keep their day and month.
  for (const Cas& c : {Cas{EncodeDate(2024, 2, 29), EncodeDate(2023, 2, 28)}, Cas{EncodeDate(2025, 2, 28), EncodeDate(2024, 2, 29)},
                       Cas{EncodeDate(2025, 3, 15), EncodeDate(2024, 3, 15)}})
    EXPECT_EQ(DateToStr(DateComparaison(c.Revision)), DateToStr(c.Attendue));

  TInfoCompteAttente att;
  att.SoldeCptAttMvt = Currency::DepuisEntier(250);
  att.NbLigneSoldeCptAttMvt = 1;
  // The first three amounts are sales less charges, the gap between the two results, and the bank
  // balance. A gap of 0 reads as equal and takes the favourable colour. The date in that sentence
  // is the comparison date, so 29/02/2024 gives 28/02/2023.
  TInformationsFinancieres i = InformationsFinancieres(Currency::DepuisEntier(-1), Currency(), Currency::DepuisEntier(-5), att, 1,
                                                       EncodeDate(2024, 2, 29), false, false);
  EXPECT_EQ(i.Ventes, (TTexteColore{"Mes ventes sont inférieures aux charges", CouleurRouge}));
  EXPECT_EQ(i.Resultat, (TTexteColore{"Mon résultat est égal à celui au 28/02/2023", CouleurFavorable}));
  EXPECT_EQ(i.SoldeBancaire.Texte, "Mon solde bancaire global est négatif");
  EXPECT_EQ(i.CompteAttente, (TTexteColore{"Solde : 250,00 € (1 ligne)", CouleurRouge}));
  EXPECT_EQ(i.PointsSuspens, (TTexteColore{"Vous avez 1 note définie comme point en suspens", CouleurRouge}));
  EXPECT_TRUE(i.PointsCliquable);
  att.NbLigneSoldeCptAttMvt = 3;
  i = InformationsFinancieres(Currency(), Currency::DepuisEntier(3), Currency(), att, 4, EncodeDate(2025, 3, 15), false, true);
  EXPECT_EQ(i.CompteAttente.Texte, "Solde : 250,00 € (3 lignes)");
  EXPECT_EQ(i.Resultat.Texte, "Mon résultat est supérieur à celui au 15/03/2024");
  EXPECT_EQ(i.PointsSuspens.Texte, "Vous avez 4 notes définies comme point en suspens");
  // Company client access: never clickable.
  EXPECT_FALSE(i.PointsCliquable);
  // With no suspense account and no point, nothing is clickable even though the company client
  // flag is off: there must be a point to open.
  i = InformationsFinancieres(Currency(), Currency(), Currency(), {}, 0, EncodeDate(2025, 3, 15), false, false);
  EXPECT_EQ(i.CompteAttente, (TTexteColore{"Il n'y a aucun compte d'attente mouvementé", CouleurFavorable}));
  EXPECT_FALSE(i.PointsCliquable);
}

TEST(AffichageTableauDeBord, RepartitionsEtGraphiquesMensuels) {
  // Negative and zero groupings leave no slice; the colour follows the position counted over every key.
  const std::vector<std::pair<std::string, Currency>> rep{{"Ventes de marchandises et de produits finis", Currency::DepuisEntier(100)},
                                                          {"Nul", Currency()},
                                                          {"Subventions", Currency::DepuisEntier(50)}};
  const TSerieGraphique s = SerieRepartition(rep, false);
  ASSERT_EQ(s.Points.size(), 2u);
  // A long label is shortened for the chart; the 28 characters left here end on a whole word.
  EXPECT_EQ(s.Points[0].Libelle, "Ventes de marchandises et de");
  // "Subventions" is the second slice but the third key, so it takes the third colour: "Nul" uses
  // up a colour without being drawn. A grouping thus keeps its colour when another one falls to 0.
  EXPECT_EQ(s.Points[1].Couleur, RGB(255, 192, 0));
  EXPECT_TRUE(SerieRepartition({{"A", Currency()}, {"B", Currency::DepuisEntier(-3)}}, false).Points.empty());

  struct Cas { bool Apres, Comp; bool HautNM1; const char* Bascule; bool Chaque; };
  // ChaquePassage follows the first flag alone. The upper chart starts from N-1 only when the
  // first flag is set and the second is not, and the switch label then names exercise N, the one
  // not on show.
  for (const Cas& c : {Cas{false, false, false, "Exercice N-1", false}, Cas{false, true, false, "Exercice N-1", false},
                       Cas{true, true, false, "Exercice N-1", true}, Cas{true, false, true, "Exercice N", true}}) {
    const TChoixRepartitions r = ChoixRepartitions(c.Apres, c.Comp);
    EXPECT_EQ(r.HautDepuisNM1, c.HautNM1) << c.Apres << c.Comp;
    EXPECT_EQ(r.LibelleBascule, c.Bascule);
    EXPECT_EQ(r.ChaquePassage, c.Chaque);
  }

  EXPECT_EQ(LibelleMoisCourt(EncodeDate(2021, 1, 1)), "Janv.-21");
  // February is written first on purpose of the test's order check: the map sorts by date, so
  // January is point 0 in each series. Each record lists sales, charges, then products, while the
  // series come out as sales, products, charges.
  const std::map<TDateTime, TCAChargeProduit> mois{{EncodeDate(2024, 2, 1), {2000, 1500, 2600}},
                                                   {EncodeDate(2024, 1, 1), {-400, 300, 1200}}};
  const TGraphique g = GraphiqueChargesProduits(mois, true);
  ASSERT_EQ(g.Series.size(), 3u);
  EXPECT_EQ(g.Series[0].Nom, "C.A.");
  // -400 is -0.4 thousand and rounds to negative zero, which compares equal to 0.
  EXPECT_EQ(Valeurs(g.Series[0]), (std::vector<double>{-0.0, 2}));
  EXPECT_EQ(Valeurs(g.Series[1]), (std::vector<double>{1, 3}));  // products
  EXPECT_EQ(Valeurs(g.Series[2]), (std::vector<double>{0, 2}));  // charges, 1.5 thousand rounded up
  EXPECT_EQ(g.Series[1].Points[1].Libelle, "Fév.-24");
  // The top of the axis is the highest rounded value over the three series, here the 2,600 of
  // products shown as 3.
  EXPECT_EQ(g.AxeMax, 3);
  EXPECT_TRUE(g.AxeBasVisible);
  EXPECT_FALSE(GraphiqueChargesExploitation({}, false).AxeBasVisible);
}

TEST(AffichageTableauDeBord, SurvolDesSecteurs) {
  TSerieGraphique pie;
  pie.Type = tsgAnneau;
  pie.Points = {{"A", 10, 0, "", 0}, {"B", 30, 0, "", 0}};
  TSurvolSecteurs s;
  EXPECT_TRUE(s.Survol(pie, 1));
  // Each step moves the slice by one. Twenty-five steps go past the maximum of 20, so this checks
  // that the offset stops there.
  for (int i = 0; i < 25; ++i) s.Pas(pie);
  EXPECT_EQ(pie.Points[1].Decalage, TSurvolSecteurs::MaxExplodedSize);
  // False means the slice has reached its full offset and there is nothing left to animate.
  EXPECT_FALSE(s.Pas(pie));
  // Another slice: it restarts from 0; the one left keeps its offset until the pointer leaves every slice.
  EXPECT_TRUE(s.Survol(pie, 0));
  EXPECT_TRUE(s.Pas(pie));
  EXPECT_EQ(pie.Points[0].Decalage, 1);
  EXPECT_EQ(pie.Points[1].Decalage, 20);
  // Leaving the slices puts every offset back to 0 at once, without steps, so no animation is
  // asked for.
  EXPECT_FALSE(s.Survol(pie, -1));
  EXPECT_EQ(pie.Points[0].Decalage + pie.Points[1].Decalage, 0);
  EXPECT_EQ(s.SelectedSlice, -1);
  // A single slice never animates.
  TSerieGraphique seul = pie;
  seul.Points.resize(1);
  EXPECT_FALSE(s.Survol(seul, 0));
  EXPECT_FALSE(s.Pas(seul));
  EXPECT_EQ(seul.Points[0].Decalage, 0);
}

TEST(AffichageTableauDeBord, LignesDAvancementParCycle) {
  TDetailAvancement d;
  d.Cycle = "B";
  d.Libelle = "Stocks";
  d.NombreCompte = 40;
  d.NombreCompteRevise = 20;
  // 20 of 40 accounts is 50 %, and the 3 supervised are 7.5 %, cut to 7. That is too small for a
  // mark in the bar, so the 3 goes to AucunCptRev.
  d.NombreCompteSupervise = 3;
  d.CycleVal = true;
  d.CodeValide = "JD";
  d.DateValide = EncodeDate(2024, 5, 2);
  d.MontantBilanN = 1500.4;
  d.MontantGestionN = 2000;
  d.MontantGestionNM1 = 10;
  TLigneAvancement l = LigneAvancement(d, kFond);
  EXPECT_EQ(l.Libelle, "B - Stocks");
  EXPECT_EQ(l.IconeValidation, "Compta\\Valide");
  EXPECT_EQ(l.ConseilValidation, "Validé par JD le 02/05/2024");
  EXPECT_EQ(l.PtSuspens + l.NoteCompte, "");
  EXPECT_EQ(l.NoteCalcul, "-");
  EXPECT_EQ(l.BarresComptes[2].Nom, "SeriesSupervises");
  EXPECT_EQ(l.BarresComptes[2].Points[0].Marque, "");
  EXPECT_EQ(l.AucunCptRev, "3");
  EXPECT_TRUE(l.AucuneQuestion);
  // Amounts in these rows are rounded to whole euros, and an amount of 0 shows as "-".
  EXPECT_EQ(l.BilanN, "1 500");
  EXPECT_EQ(l.BilanNM1, "-");
  EXPECT_EQ(l.Fleche, "Flèche descendante rouge");
  d.NombrePointEnSuspens = 2;
  // Still no account note, but with points in suspense the cell shows "-" where it was empty
  // before.
  EXPECT_EQ(LigneAvancement(d, kFond).NoteCompte, "-");

  // The footer leaves out "*" and the cycles without questions.
  TDetailAvancement q = d;
  q.NombreQuestion = 4;
  q.NombreQuestionAVisee = 1;
  q.NombreQuestionOui = 3;
  q.NombreQuestionVisee = 3;
  TDetailAvancement tous = d;
  tous.Cycle = "*";
  // Two rows of 40 accounts give 80, with 40 revised (50 %) and 6 supervised (7.5 %, cut to 7).
  // Counting "*" would leave these percentages unchanged; only the total, 120 instead of 80, would
  // reveal it.
  const TPiedAvancement p = PiedAvancement({d, q, tous});
  EXPECT_EQ(p.CompteVises, "50% des comptes visés");
  EXPECT_EQ(p.CompteSupervises, "dont 7% supervisés");
  EXPECT_EQ(p.TotalCompte, "sur un total de 80 comptes");
  EXPECT_EQ(p.QuestionVises, "75% visées");
  EXPECT_EQ(p.TotalQuestionVises, "sur un total de 4 questions");
  // No row at all: the totals are 0 and the shares come out as 0 % without a division.
  const TPiedAvancement vide = PiedAvancement({});
  EXPECT_EQ(vide.CompteVises + "|" + vide.QuestionVises + "|" + vide.TotalQuestionVises,
            "0% des comptes visés|0% visées|sur un total de 0 questions");
}

TEST(AffichageTableauDeBord, DetailDUnCycle) {
  TDetailAvancement d;
  d.Cycle = "C";
  d.CodeValide = "JD";
  d.DateValide = EncodeDate(2024, 5, 2);
  d.NombreNoteDeCompte = 100;
  d.ListeCategorieNoteCompte = Categories(12);
  d.MontantChargeDebiteurN = 10;
  d.MontantProduitDebiteurN = 5;
  const TDetailCycleAffiche a = DetailCycleAffiche(d);
  EXPECT_EQ(a.ColVal, "JD le 02/05/2024");
  EXPECT_EQ(a.ColSurval, "");
  // The validation area takes 48 as soon as one validation is known; the last check of this test
  // shows it reduced to 1 when there is none.
  EXPECT_EQ(a.HauteurValidation, 48);
  // The fourth row adds the debit sides of charges and products: 10 + 5.
  EXPECT_EQ(a.SoldesN[3][0], "15");
  EXPECT_EQ(a.NbNoteCompte, "100 notes de comptes");
  EXPECT_EQ(a.NbNoteCalcul, "0 notes de calcul");
  EXPECT_TRUE(a.CategoriesCalcul.empty());
  // Ten categories, then the notes not listed (100 - 55).
  ASSERT_EQ(a.CategoriesCompte.size(), 11u);
  // The count is put before the name, and the cycle is appended to the category code after a
  // semicolon.
  EXPECT_EQ(a.CategoriesCompte[0], (TLigneCategorie{"1 Cat 1", 1, "C1;C"}));
  // The rest is taken from the total number of notes, 100 - 55 = 45. The two categories cut off
  // hold just 11 + 12 = 23, so notes without a listed category are counted too.
  EXPECT_EQ(a.CategoriesCompte[10], (TLigneCategorie{"45 Autres catégories", 45, ""}));
  EXPECT_EQ(DetailCycleAffiche(TDetailAvancement{}).HauteurValidation, 1);
}

TEST(AffichageTableauDeBord, BalanceParCycle) {
  TDetailBalanceCycle a;
  a.Cycle = "A";
  a.Libelle = "Immobilisations";
  // Copied before any amount is set, so the two rows share just their code and label. The 1234.5
  // given to the first row later stays out of this one.
  TDetailBalanceCycle b = a;
  // Each row brought to 4 decimals (0.0025) before the sum: 0.005, which shows as 0.01; the raw sum would not.
  a.MontantBilanDebiteurN = b.MontantBilanDebiteurN = 0.002451;
  a.MontantGestionNM1 = 1234.5;
  const std::vector<TLigneBalanceCycle> l = LignesBalanceCycle({a, b});
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(l[0].Libelle, "A - Immobilisations");
  for (int i = 1; i < 6; ++i) EXPECT_EQ(l[1].N[i], "-") << i;
  EXPECT_EQ(l[0].NM1[5], "1 234,50");
  // The total is made from the records, not from the displayed rows: 0.0025 + 0.0025 = 0.005 gives
  // 0,01, whereas the raw 0.004902 would give 0,00.
  const TLigneBalanceCycle t = TotalBalanceCycle({a, b});
  EXPECT_EQ(t.N[0], "0,01");
  EXPECT_EQ(t.NM1[5], "1 234,50");
  const TLigneBalanceCycle vide = TotalBalanceCycle({});
  // Each cell of an empty total is "-", so the two exercises joined give "--".
  for (int i = 0; i < 6; ++i) EXPECT_EQ(vide.N[i] + vide.NM1[i], "--") << i;
}

}  // namespace
}  // namespace kel
