/*
 * Turns the dashboard's figures into what the window shows: formatted texts, colours, icons, and
 * the points of its rings, bars and charts. The functions read no data themselves; they take
 * records already computed and return display records, and just two kinds of call change what they
 * are given: the window size check and the hover steps on a ring. Shares go through PartEntiere,
 * drawn series through Serie, Point and Barre, and monthly charts end with BornesAxe. Counts too
 * small to fit on their shape lose their mark, and some move to a label beside it.
 */
#include "revision/dashboard/AffichageTableauDeBord.h"

#include <algorithm>
#include <cmath>

#include "foundation/Conversions.h"
#include "foundation/KELFormater.h"
#include "foundation/Utf8.h"

namespace kel {

namespace {

std::string Entier(int64_t n) { return std::to_string(n); }

TPointGraphique Point(double Valeur, TColor Couleur, std::string Marque = {}, std::string Libelle = {}) {
  TPointGraphique p;
  p.Libelle = std::move(Libelle);
  p.Valeur = Valeur;
  p.Couleur = Couleur;
  p.Marque = std::move(Marque);
  return p;
}

// A width of 100 is the default for lines and vertical bars; rings and horizontal bars pass their
// own. The line thickness is left alone, so callers set it afterwards when they need one.
TSerieGraphique Serie(std::string Nom, TTypeSerieGraphique Type, TColor Couleur, int32_t LargeurPourcent = 100) {
  TSerieGraphique s;
  s.Nom = std::move(Nom);
  s.Type = Type;
  s.Couleur = Couleur;
  s.LargeurPourcent = LargeurPourcent;
  return s;
}

// A horizontal bar of one point.
TSerieGraphique Barre(std::string Nom, double Valeur, TColor Couleur, int32_t Largeur, std::string Marque) {
  // The colour is given both to the series and to its one point.
  TSerieGraphique s = Serie(std::move(Nom), tsgBarreHorizontale, Couleur, Largeur);
  s.Points.push_back(Point(Valeur, Couleur, std::move(Marque)));
  return s;
}

const char* const kMoisCourts[12] = {"Janv.", "Fév.", "Mars", "Avr.", "Mai", "Juin.",
                                     "Juil.", "Août", "Sept.", "Oct.", "Nov.", "Déc."};

// The axis of a month chart: its smallest and largest values, both bounds including zero.
void BornesAxe(TGraphique& G) {
  // Starting from zero keeps zero inside the axis and gives 0 to 0 for a chart without points.
  // Values from -12.4 to 30.2 give an axis from -13 to 31.
  double mini = 0, maxi = 0;
  for (const TSerieGraphique& s : G.Series)
    for (const TPointGraphique& p : s.Points) {
      mini = std::min(mini, p.Valeur);
      maxi = std::max(maxi, p.Valeur);
    }
  G.AxeMin = std::floor(mini);
  G.AxeMax = std::ceil(maxi);
}

}  // namespace

// Truncates instead of rounding, so the parts of a whole may add up to less than 100: 1 and 2 out
// of 3 give 33 and 66. A zero total gives 0 instead of a division by zero, and the 64-bit operands
// leave room for the multiplication by 100.
int32_t PartEntiere(int64_t Nombre, int64_t Total) { return Total == 0 ? 0 : static_cast<int32_t>(Nombre * 100 / Total); }

// ---- The window -------------------------------------------------------------------------------------------------

std::string TitreTableauDeBord(TDateTime DateRevision, const std::string& NomDossier, TDateTime DebutExercice,
                               TDateTime FinExercice, char Monnaie, const std::string& LibelleParite) {
  // Any currency code other than 'E' takes its wording from LibelleParite.
  return "Tableau de bord de la révision du " + DateToStr(DateRevision) + "\n" + NomDossier + " Exercice du " +
         DateToStr(DebutExercice) + " au " + DateToStr(FinExercice) +
         (Monnaie == 'E' ? std::string(" (dossier exprimé en euros)") : " (dossier exprimé en " + LibelleParite + ")");
}

// A saved window too large for the present screen goes back to 1280 by 720, both dimensions
// together. Excess height is accepted for a maximised window, excess width is not. For example,
// 1920 by 1000 on a 1600 by 900 screen is reset.
void TailleFenetreRestauree(int32_t& Largeur, int32_t& Hauteur, int32_t LargeurEcran, int32_t HauteurEcran, bool Maximise) {
  if (Largeur > LargeurEcran || (Hauteur > HauteurEcran && !Maximise)) {
    Largeur = 1280;
    Hauteur = 720;
  }
}

// ---- Global progress ------------------------------------------------------------------------------------------------

namespace {

// The two slices of a donut: remaining then done. Valeur: the slice's value (a share or a count); Petit: the
// share too small for a mark.
struct TTranche {
  int32_t Nombre;
  double Valeur;
  bool Petit;
};
TAnneauAvancement Anneau(const TTranche& Reste, const TTranche& Fait, int32_t Total, TColor Fond, bool SeulementNonNuls,
                         bool BlancSousUn) {
  TAnneauAvancement a;
  a.Serie = Serie("", tsgAnneau, CouleurFait, 50);
  // Adds one slice and decides where its count is written. A small share loses its mark and has
  // the count put in the label outside, unless the share truncates to 0; a slice of 100% has
  // neither. SeulementNonNuls leaves out a zero slice altogether, and BlancSousUn blanks the mark
  // of a zero count.
  auto tranche = [&](const TTranche& t, TColor Couleur, std::string& Dehors) {
    if (SeulementNonNuls && t.Nombre == 0) return;
    const int32_t part = PartEntiere(t.Nombre, Total);
    std::string marque = BlancSousUn && t.Nombre < 1 ? std::string() : Entier(t.Nombre);
    if (t.Petit || part == 100) {
      marque.clear();
      if (t.Petit && part != 0) Dehors = Entier(t.Nombre);
    }
    a.Serie.Points.push_back(Point(t.Valeur, Couleur, marque));
  };
  tranche(Reste, Fond, a.LabelReste);
  tranche(Fait, CouleurFait, a.LabelFait);
  return a;
}

}  // namespace

// The slices are sized by whole percentages. With 3 done out of 40, the slices are 92 and 7: the
// first carries the mark "37", while the second is at most 10, so its "3" goes to LabelFait.
TAnneauAvancement AnneauCoherence(int32_t Vises, int32_t Total, TColor Fond) {
  const int32_t reste = Total - Vises;
  const int32_t pReste = PartEntiere(reste, Total), pFait = PartEntiere(Vises, Total);
  return Anneau({reste, double(pReste), pReste <= 10}, {Vises, double(pFait), pFait <= 10}, Total, Fond, false, false);
}

// The limit here is strictly below 10, so a share of exactly 10% keeps its mark, unlike in the
// other two rings. Zero slices are dropped, and with no entries at all the ring has no points.
TAnneauAvancement AnneauEcritures(int32_t Validees, int32_t NonValidees, TColor Fond) {
  const int32_t total = Validees + NonValidees;
  const int32_t pReste = PartEntiere(NonValidees, total), pFait = PartEntiere(Validees, total);
  return Anneau({NonValidees, double(pReste), pReste < 10}, {Validees, double(pFait), pFait < 10}, total, Fond, true, false);
}

// The slices are sized by the counts themselves, not by percentages; the percentage only decides
// whether a share is too small for its mark.
TAnneauAvancement AnneauAcquisitions(int32_t Verifiees, int32_t NonVerifiees, TColor Fond) {
  const int32_t total = Verifiees + NonVerifiees;
  return Anneau({NonVerifiees, double(NonVerifiees), PartEntiere(NonVerifiees, total) <= 10},
                {Verifiees, double(Verifiees), PartEntiere(Verifiees, total) <= 10}, total, Fond, false, true);
}

TGuideAvancement GuideAvancement(const TQuestions& Q, TColor Fond) {
  TGuideAvancement g;
  const int32_t total = Q.NombreQuestion;
  // Without questions only Aucune is set; the rings and legends keep their defaults, so a caller
  // has to look at Aucune first.
  if (total == 0) {
    g.Aucune = true;
    return g;
  }
  g.Detaille = Serie("", tsgAnneau, CouleurFait, 0);
  auto part = [&](int32_t n) { return PartEntiere(n, total); };
  auto tranche = [&](int32_t n, TColor c) {
    // An empty answer gets no slice, and a mark needs at least 5%: 4 answers out of 100 are drawn
    // without their number.
    if (n > 0) g.Detaille.Points.push_back(Point(n, c, part(n) > 4 ? Entier(n) : std::string()));
  };
  tranche(Q.NombreOui, CouleurFait);
  tranche(Q.NombreSansObjet, CouleurSansObjet);
  tranche(Q.NombreNon, CouleurRouge);
  tranche(Q.NombreNonVise, Fond);
  if (Q.NombreOui > 0) g.LegendeOui = Entier(part(Q.NombreOui)) + "% oui";
  if (Q.NombreSansObjet > 0) g.LegendeSansObjet = Entier(part(Q.NombreSansObjet)) + "% sans objets";
  if (Q.NombreNon > 0) g.LegendeNon = Entier(part(Q.NombreNon)) + "% non";
  const int32_t pNonVise = part(Q.NombreNonVise);
  g.LegendeNonVisees = Entier(pNonVise) + "% non visées";
  // The share done is the complement of the share not done, so this text and the legend above add
  // up to 100: with 1 question of 3 left, they say 33% and 67%.
  g.TotQuestion = Entier(100 - pNonVise) + "% visées sur un total de " + Entier(total) + " questions.";
  g.TotalGuideRev = Entier(total);

  g.Simplifie = Serie("", tsgAnneau, CouleurFait, 50);
  std::string marque = Entier(Q.NombreNonVise);
  // Up to 10%, the number leaves the slice for a label beside it; a share that truncates to 0 is
  // not labelled at all. The slice for the questions done follows the same rule further down.
  if (pNonVise < 11) {
    marque.clear();
    if (pNonVise != 0) g.ResteGuideRev = Entier(Q.NombreNonVise);
  }
  g.Simplifie.Points.push_back(Point(pNonVise, Fond, marque));
  const int32_t vises = total - Q.NombreNonVise;
  const int32_t pVises = part(vises);
  marque = Entier(vises);
  if (pVises <= 10) {
    marque.clear();
    if (pVises != 0) g.ResteVisesGR = Entier(vises);
  }
  g.Simplifie.Points.push_back(Point(pVises, CouleurFait, marque));
  g.TotQuestionViseSimpl = Entier(pVises) + "% visées";
  return g;
}

TTexteColore NombrePointsEnSuspens(int32_t Nombre) { return {Entier(Nombre), Nombre != 0 ? CouleurRouge : CouleurVert}; }

std::string TextePointsEnSuspens(int32_t Nombre) {
  // The plural starts at 2, as French requires, so zero takes the singular.
  return Nombre > 1 ? "points en suspens en attente d'intégration" : "point en suspens en attente d'intégration";
}

std::string NomMois(int32_t Mois) {
  static const char* const noms[12] = {"Janvier", "Février", "Mars",      "Avril",   "Mai",      "Juin",
                                       "Juillet", "Août",    "Septembre", "Octobre", "Novembre", "Décembre"};
  // A month outside 1 to 12 gives an empty name instead of reading outside the table.
  return Mois >= 1 && Mois <= 12 ? noms[Mois - 1] : std::string();
}

std::vector<TMoisEcriture> BandeMois(const std::vector<TInfoEcritureValidee>& Mois) {
  std::vector<TMoisEcriture> r;
  // At most twelve months are kept, in the order received; a longer exercise loses its last ones
  // here.
  for (size_t k = 0; k < Mois.size() && k < 12; ++k) {
    const TInfoEcritureValidee& m = Mois[k];
    // A month counts as validated when it has validated entries and none left to validate. A month
    // without any entry is therefore not validated.
    r.push_back({std::string(1, m.Mois), NomMois(m.NumeroMois) + " " + Entier(m.Annee), m.EcritureValidee && !m.EcritureNonValidee});
  }
  return r;
}

// Keeps the first Maximum categories as they come and sums the rest into one line. With 7
// categories and a maximum of 5, six lines come out and the last adds up the notes of categories 6
// and 7. Its code is empty because it stands for no single category.
std::vector<TLigneCategorie> LignesCategories(const std::vector<TCategorieNote>& Liste, size_t Maximum) {
  std::vector<TLigneCategorie> r;
  for (size_t i = 0; i < Liste.size() && i < Maximum; ++i) r.push_back({Liste[i].Libelle, Liste[i].NbNote, Liste[i].Code});
  if (Liste.size() > Maximum) {
    TLigneCategorie autres{"Autres catégories", 0, ""};
    for (size_t i = Maximum; i < Liste.size(); ++i) autres.Nombre += Liste[i].NbNote;
    r.push_back(autres);
  }
  return r;
}

// Three cases: a balance left on the suspense accounts is red and clickable; a zero balance with a
// first account known is green but still clickable, since there are lines to look at; without an
// account, a sentence replaces the number of lines.
TCompteAttenteAvancement CompteAttenteAvancement(const TInfoCompteAttente& C) {
  TCompteAttenteAvancement r;
  const std::string lignes = "(" + Entier(C.NbLigneSoldeCptAttMvt) + " lignes)";
  if (C.SoldeCptAttMvt != Currency()) {
    r.Montant = {CurrToStr(C.SoldeCptAttMvt) + " €", CouleurRouge};
    r.Lignes = lignes;
    r.Cliquable = true;
  } else {
    r.Montant = {"0€", CouleurVert};
    r.Cliquable = !C.PremierCptAtt.empty();
    r.Lignes = r.Cliquable ? lignes : "(aucun compte d'attente mouvementé)";
  }
  return r;
}

TLigneCycleCompte LigneCycleCompte(char Cycle, const TInfoCycleCompte& I, TColor Fond) {
  TLigneCycleCompte r;
  // '*' stands for all the cycles together, so its name is shown without a letter in front.
  r.Libelle = Cycle == '*' ? I.NomCycle : std::string(1, Cycle) + " - " + I.NomCycle;
  if (I.NombreCompte == 0) {
    r.AucunCompte = true;
    return r;
  }
  r.Barres.push_back(Barre("SeriesNbCpt", 100, Fond, 40, Entier(I.NombreCompte)));
  const int32_t reste = I.NombreCompte - I.NombreCompteRevise;
  if (reste > 0) {
    const int32_t p = PartEntiere(reste, I.NombreCompte);
    // The bar is 100 long whatever the count; the share remaining only decides whether the count
    // is written, from 11% to 99%.
    r.Barres.push_back(Barre("SeriesCptRestant", 100, Fond, 42, p < 11 || p == 100 ? std::string() : Entier(reste)));
  }
  if (I.NombreCompteRevise > 0) {
    const int32_t p = PartEntiere(I.NombreCompteRevise, I.NombreCompte);
    // Unlike the remaining bar, this one has the length of its share, and its count is written
    // from 1% on. At 100% the count would repeat the total.
    r.Barres.push_back(Barre("SeriesVises", p, CouleurFait, 38, p == 0 || p == 100 ? std::string() : Entier(I.NombreCompteRevise)));
  }
  if (I.NombreCompteSupervise > 0) {
    const int32_t p = PartEntiere(I.NombreCompteSupervise, I.NombreCompte);
    r.Barres.push_back(Barre("SeriesSupervises", p, CouleurSupervise, 30,
                             p > 10 && p != 100 ? Entier(I.NombreCompteSupervise) : std::string()));
    // A supervised share of 10% or less has no mark on its bar, so its count is given here
    // instead: 2 accounts out of 50 make 4%, and AucunCptRev receives "2".
    if (p <= 10) r.AucunCptRev = Entier(I.NombreCompteSupervise);
  }
  return r;
}

// ---- Financial indicators ----------------------------------------------------------------------------------------

std::string TexteMontant(double Montant, bool KiloEuro) {
  // Goes through Currency so that amounts held as doubles are rounded and formatted by the same
  // code as the others.
  return TexteMontant(Currency::DepuisDouble(Montant), KiloEuro);
}

std::string TexteMontant(Currency Montant, bool KiloEuro) {
  // The division by 1000 rounds first and the result is then formatted as a monetary amount like
  // any other.
  if (KiloEuro) return KELFormater::Nombre(Montant.DiviserArrondi(1000), ktcMonnetaire) + " k€";
  return KELFormater::Nombre(Montant, ktcMonnetaire) + " €";
}

// Chart values are whole euros or whole thousands, with halves rounded away from zero: 1499 gives
// 1 and 1500 gives 2 in thousands.
double ValeurGraphique(double Montant, bool KiloEuro) { return std::round(KiloEuro ? Montant / 1000 : Montant); }

std::string TextePourcentage(Currency Pourcentage) { return CurrToStr(Pourcentage); }

// Gives the same day one year earlier, with the end of February handled apart: 28/02/2025 becomes
// 29/02/2024, and 29/02/2024 becomes 28/02/2023, where keeping the day would make a date that does
// not exist. 28/02/2024 simply gives 28/02/2023.
TDateTime DateComparaison(TDateTime DateRevision) {
  int a = 0, m = 0, j = 0;
  DecodeDate(DateRevision, a, m, j);
  if (m == 2 && j >= 28) return EncodeDate(a - 1, 2, IsLeapYear(a - 1) ? 29 : 28);
  return EncodeDate(a - 1, m, j);
}

TBlocIndicateur BlocIndicateur(const TIndicateurFinancier& I, bool EstResultat, bool AvecNM1, bool KiloEuro) {
  TBlocIndicateur b;
  b.Valeur = {TexteMontant(I.MontantN, KiloEuro), clBlack};
  if (EstResultat) {
    // A result of exactly zero is presented as a profit.
    const bool perte = I.MontantN < 0;
    b.Legende = perte ? "Pertes :" : "Bénéfices :";
    b.Valeur.Couleur = perte ? CouleurRouge : CouleurFavorable;
  }
  b.ValeurNM1 = AvecNM1 ? TexteMontant(I.MontantNM1, KiloEuro) : "-";
  b.PartCA = TextePourcentage(I.PourcentCAN) + "% du CA";
  // Without a previous exercise the differences, the N-1 share and the icon keep their defaults,
  // and ValeurNM1 is already "-".
  if (!AvecNM1) return b;
  b.PartCANM1 = TextePourcentage(I.PourcentCANM1) + "% du CA";
  const std::string pourcentage = TextePourcentage(I.DifferencePourcentage) + "%";
  // Tendance, not the sign of the amount, chooses the colours and prefixes. For the result
  // indicator a favourable percentage is shown without "+", while its amount keeps one.
  if (I.Tendance) {
    b.Difference = {"+ " + TexteMontant(I.DifferenceMontant, KiloEuro), CouleurFavorable};
    b.DifferencePourcentage = {EstResultat ? pourcentage : "+ " + pourcentage, CouleurFavorable};
  } else {
    b.Difference = {TexteMontant(I.DifferenceMontant, KiloEuro), CouleurRouge};
    b.DifferencePourcentage = {"- " + pourcentage, CouleurRouge};
  }
  // The first value is false when the two exercises are equal, so no direction is given for an
  // unchanged amount.
  b.Icone = {I.DifferenceMontant != 0, I.Tendance};
  return b;
}

TInformationsFinancieres InformationsFinancieres(Currency DiffVentesCharge, Currency DiffResultatNM1, Currency SoldeBancaire,
                                                 const TInfoCompteAttente& Attente, int32_t PointsEnSuspens,
                                                 TDateTime DateRevision, bool KiloEuro, bool AccesClientEntreprise) {
  TInformationsFinancieres r;
  const Currency zero;
  // Equality has its own sentence and counts as favourable, here and for the result below.
  r.Ventes = DiffVentesCharge > zero   ? TTexteColore{"Mes ventes sont supérieures aux charges", CouleurFavorable}
             : DiffVentesCharge < zero ? TTexteColore{"Mes ventes sont inférieures aux charges", CouleurRouge}
                                       : TTexteColore{"Mes ventes sont égales aux charges", CouleurFavorable};
  // The result is compared at the same point of the previous year, so the sentence names that
  // date: 31/03/2024 for a revision at 31/03/2025.
  const std::string date = DateToStr(DateComparaison(DateRevision));
  r.Resultat = DiffResultatNM1 > zero   ? TTexteColore{"Mon résultat est supérieur à celui au " + date, CouleurFavorable}
               : DiffResultatNM1 < zero ? TTexteColore{"Mon résultat est inférieur à celui au " + date, CouleurRouge}
                                        : TTexteColore{"Mon résultat est égal à celui au " + date, CouleurFavorable};
  // A bank balance of zero falls on the positive side.
  r.SoldeBancaire = SoldeBancaire < zero ? TTexteColore{"Mon solde bancaire global est négatif", CouleurRouge}
                                         : TTexteColore{"Mon solde bancaire global est positif", CouleurFavorable};
  if (Attente.SoldeCptAttMvt != zero)
    r.CompteAttente = {"Solde : " + TexteMontant(Attente.SoldeCptAttMvt, KiloEuro) +
                           (Attente.NbLigneSoldeCptAttMvt == 1 ? std::string(" (1 ligne)")
                                                               : " (" + Entier(Attente.NbLigneSoldeCptAttMvt) + " lignes)"),
                       CouleurRouge};
  else
    r.CompteAttente = {"Il n'y a aucun compte d'attente mouvementé", CouleurFavorable};
  if (PointsEnSuspens < 1)
    r.PointsSuspens = {"Vous n'avez pas de note définie comme point en suspens", CouleurFavorable};
  else if (PointsEnSuspens == 1)
    r.PointsSuspens = {"Vous avez 1 note définie comme point en suspens", CouleurRouge};
  else
    r.PointsSuspens = {"Vous avez " + Entier(PointsEnSuspens) + " notes définies comme point en suspens", CouleurRouge};
  // The link needs at least one note and is withheld from the client company's access, which still
  // sees the sentence.
  r.PointsCliquable = PointsEnSuspens >= 1 && !AccesClientEntreprise;
  return r;
}

TChiffreAffaireAffiche ChiffreAffaireAffiche(const TChiffreAffaire& CA, bool AvecNM1, bool KiloEuro) {
  TChiffreAffaireAffiche r;
  r.N = TexteMontant(CA.ChiffreAffaireN, KiloEuro);
  // AvecNM1 governs the texts and the icon. The chart below gets its N-1 line from the monthly
  // data whatever this flag says.
  r.NM1 = AvecNM1 ? TexteMontant(CA.ChiffreAffaireNM1, KiloEuro) : "-";
  if (AvecNM1)
    r.Difference = {TextePourcentage(CA.ChiffreAffaireDiffPourcentage) + "%",
                    CA.ChiffreAffaireDiffPourcentage < Currency() ? CouleurRouge : CouleurFavorable};
  r.Icone = {AvecNM1 && CA.ChiffreAffaireN != CA.ChiffreAffaireNM1, CA.ChiffreAffaireNM1 < CA.ChiffreAffaireN};
  TGraphique& g = r.Graphique;
  g.Titre = "Évolution du chiffre d'affaires";
  g.Legende = true;
  TSerieGraphique nm1 = Serie("Exercice N-1", tsgLigne, RGB(131, 155, 254));
  nm1.Pointille = true;
  nm1.Epaisseur = 3;
  TSerieGraphique n = Serie("Exercice N", tsgLigne, RGB(0, 160, 220));
  n.Epaisseur = 3;
  // The monthly figures may be absent; the chart then keeps its two series without points and its
  // bottom axis hidden.
  if (CA.DictEvolutionCA)
    for (const auto& [mois, e] : TTableauDeBordRevision::ListeTrieeParDate(*CA.DictEvolutionCA)) {
      int a = 0, m = 0, j = 0;
      DecodeDate(mois, a, m, j);
      nm1.Points.push_back(Point(ValeurGraphique(e.ChiffreAffaireNM1, KiloEuro), nm1.Couleur, "", NomMois(m)));
      n.Points.push_back(Point(ValeurGraphique(e.ChiffreAffaireN, KiloEuro), n.Couleur, "", NomMois(m)));
    }
  // Both lines receive a point for each month, so testing one of them is enough.
  g.AxeBasVisible = !n.Points.empty();
  g.Series = {nm1, n};
  // Comes after the series are stored in the chart, because the bounds are read from there.
  BornesAxe(g);
  return r;
}

TCapitauxAffiches CapitauxAffiches(const TCapitauxPropre& C, bool AvecNM1, bool KiloEuro) {
  TCapitauxAffiches r;
  // A zero amount shows as "-", including in the N-1 column when there is no previous exercise to
  // compare.
  auto cellule = [&](double m) { return m != 0 ? TexteMontant(m, KiloEuro) : std::string("-"); };
  const std::pair<const char*, std::pair<double, double>> lignes[] = {
      {"Capital social ou ind.", {C.MontantCapitalN, C.MontantCapitalNM1}},
      {"Primes liées au capital", {C.MontantPrimeEmissionN, C.MontantPrimeEmissionNM1}},
      {"Écarts de réévaluation", {C.MontantEcartReevaluationN, C.MontantEcartReevaluationNM1}},
      {"Réserves", {C.MontantReserveN, C.MontantReserveNM1}},
      {"Report à nouveau", {C.MontantAutreN, C.MontantAutreNM1}},
      {"Résultat de l'exercice", {C.MontantResultatN, C.MontantResultatNM1}},
      {"Subventions d'invest.", {C.MontantSubventionInvestN, C.MontantSubventionInvestNM1}},
      {"Provisions réglementées", {C.MontantProvisionReglementeN, C.MontantProvisionReglementeNM1}},
      {"Total", {C.MontantTotalN, C.MontantTotalNM1}}};
  // The table's order is the order on screen, with the total last; a new heading is added by
  // inserting a pair above.
  for (const auto& [libelle, montants] : lignes) r.Lignes.push_back({libelle, cellule(montants.first), cellule(montants.second)});
  if (AvecNM1) {
    const std::string p = TextePourcentage(C.DifferencePourcentage) + "%";
    // An unfavourable change is told by its red colour; no sign is added to the percentage here.
    r.Difference = C.Tendance ? TTexteColore{"+ " + p, CouleurFavorable} : TTexteColore{p, CouleurRouge};
  }
  r.Icone = {AvecNM1 && C.MontantTotalN != C.MontantTotalNM1, C.Tendance};
  return r;
}

// ---- Charges and products --------------------------------------------------------------------------------------

TColor CouleurRepartition(size_t Position) {
  static const TColor palette[14] = {RGB(0, 160, 220),  RGB(237, 125, 49), RGB(255, 192, 0),  RGB(91, 155, 213),
                                     RGB(112, 173, 71), RGB(38, 68, 120),  RGB(165, 165, 165), RGB(247, 62, 40),
                                     RGB(33, 158, 150), RGB(255, 243, 13), RGB(36, 224, 143), RGB(139, 54, 179),
                                     RGB(213, 84, 133), RGB(215, 192, 253)};
  // The palette starts again after 14 colours, so position 14 has the same colour as position 0.
  return palette[Position % 14];
}

TSerieGraphique SerieRepartition(const std::vector<std::pair<std::string, Currency>>& Repartition, bool KiloEuro) {
  TSerieGraphique s = Serie("", tsgAnneau, CouleurFait, 25);
  // The colour follows the grouping's position; the slices then go by decreasing amount.
  std::vector<std::pair<Currency, TPointGraphique>> secteurs;
  // A grouping that is zero or negative has no slice but still uses up its position. With amounts
  // 100, -5 and 300, the slices are 300 in colour 2, then 100 in colour 0, so a grouping keeps its
  // colour when its neighbours come and go.
  for (size_t i = 0; i < Repartition.size(); ++i)
    if (Repartition[i].second > Currency())
      secteurs.emplace_back(Repartition[i].second, Point(ValeurGraphique(Repartition[i].second.EnDouble(), KiloEuro),
                                                         CouleurRepartition(i), "", utf8::Debut(Repartition[i].first, 28)));
  // Sorts on the exact amounts rather than the rounded chart values, so two groupings that both
  // show 1 k€ are still ordered correctly. Equal amounts keep their original order.
  std::stable_sort(secteurs.begin(), secteurs.end(), [](const auto& a, const auto& b) { return b.first < a.first; });
  for (auto& [montant, point] : secteurs) s.Points.push_back(std::move(point));
  return s;
}

std::string LibelleMoisCourt(TDateTime Mois) {
  int a = 0, m = 0, j = 0;
  DecodeDate(Mois, a, m, j);
  // The year takes two digits, with a zero put back for the first years of a century: January 2005
  // gives "Janv.-05".
  const std::string annee = Entier(a % 100);
  return std::string(kMoisCourts[(m + 11) % 12]) + "-" + (annee.size() < 2 ? "0" + annee : annee);
}

// A series of a monthly chart: its caption, kind, colour and line width (0: the default), and the month's amount
// it shows.
template <typename T> struct TSerieMensuelle {
  const char* Nom;
  TTypeSerieGraphique Type;
  TColor Couleur;
  // Points to the field of T to plot, which lets one function draw charts over different monthly
  // records.
  double T::*Montant;
  int32_t Epaisseur = 0;
};

// The months in date order, a point of each series a month (captioned with the short month); the bottom axis
// shown when there is a month.
template <typename T>
TGraphique GraphiqueMensuel(const char* Titre, const std::map<TDateTime, T>& Mois, bool KiloEuro,
                            std::initializer_list<TSerieMensuelle<T>> Series) {
  TGraphique g;
  g.Titre = Titre;
  g.Legende = true;
  // Creates the series in the order of the descriptions. The loop over the months walks both lists
  // side by side and counts on this same order and number.
  for (const TSerieMensuelle<T>& d : Series) {
    TSerieGraphique s = Serie(d.Nom, d.Type, d.Couleur);
    if (d.Epaisseur != 0) s.Epaisseur = d.Epaisseur;
    g.Series.push_back(s);
  }
  for (const auto& [mois, v] : TTableauDeBordRevision::ListeTrieeParDate(Mois)) {
    const std::string l = LibelleMoisCourt(mois);
    auto s = g.Series.begin();
    for (const TSerieMensuelle<T>& d : Series) {
      // The same month caption goes to all the series, so their points line up on the bottom axis.
      s->Points.push_back(Point(ValeurGraphique(v.*d.Montant, KiloEuro), s->Couleur, "", l));
      ++s;
    }
  }
  g.AxeBasVisible = !Mois.empty();
  BornesAxe(g);
  return g;
}

TGraphique GraphiqueChargesProduits(const std::map<TDateTime, TCAChargeProduit>& Mois, bool KiloEuro) {
  // The turnover comes first and is the one line of the chart, three units thick; the products and
  // charges are bars at the default thickness.
  return GraphiqueMensuel<TCAChargeProduit>(
      "Évolution des charges et produits", Mois, KiloEuro,
      {{"C.A.", tsgLigne, RGB(0, 113, 188), &TCAChargeProduit::MontantCA, 3},
       {"Produits", tsgBarre, RGB(91, 155, 213), &TCAChargeProduit::MontantProduit},
       {"Charges", tsgBarre, RGB(237, 125, 49), &TCAChargeProduit::MontantCharge}});
}

TGraphique GraphiqueChargesExploitation(const std::map<TDateTime, TEvolutionCharge>& Mois, bool KiloEuro) {
  return GraphiqueMensuel<TEvolutionCharge>(
      "Évolution des principales charges d'exploitation", Mois, KiloEuro,
      {{"Achats (60x)", tsgBarre, RGB(0, 160, 220), &TEvolutionCharge::CompteAchats},
       {"Autres achats et charges externes (61x et 62x)", tsgBarre, RGB(255, 128, 0),
        &TEvolutionCharge::CompteChargesExternes},
       {"Charges de personnel (64x)", tsgBarre, RGB(0, 179, 89), &TEvolutionCharge::CompteChargesPersonnel}});
}

TChoixRepartitions ChoixRepartitions(bool RevisionApresFinExercice, bool CompExAnterieur) {
  // Until the revision date passes the end of the exercise, the caption stays on N-1 and the last
  // value is false. After it, CompExAnterieur decides between N-1 and N.
  if (!RevisionApresFinExercice) return {false, "Exercice N-1", false};
  return CompExAnterieur ? TChoixRepartitions{false, "Exercice N-1", true} : TChoixRepartitions{true, "Exercice N", true};
}

// Prepares the slice under the pointer and tells whether Pas still has steps to make. Hovering
// over the same slice again does not restart the movement; another slice starts from 0. Outside
// any slice, or on a ring with a single one, everything goes back in place.
bool TSurvolSecteurs::Survol(TSerieGraphique& Pie, int32_t Secteur) {
  if (Secteur < 0 || Pie.Points.size() < 2 || static_cast<size_t>(Secteur) >= Pie.Points.size()) {
    Quitter(Pie);
    return false;
  }
  if (Secteur != SelectedSlice) {
    SelectedSlice = Secteur;
    CurrentExplodedSize = 0;
  }
  return CurrentExplodedSize < MaxExplodedSize;
}

// Moves the selected slice out by one unit per call, meant to be repeated until it returns false.
// The index is checked again because the series passed in may have fewer points than when the
// slice was selected. The step that reaches the maximum still returns true.
bool TSurvolSecteurs::Pas(TSerieGraphique& Pie) {
  if (SelectedSlice < 0 || static_cast<size_t>(SelectedSlice) >= Pie.Points.size() || CurrentExplodedSize >= MaxExplodedSize)
    return false;
  ++CurrentExplodedSize;
  Pie.Points[static_cast<size_t>(SelectedSlice)].Decalage = CurrentExplodedSize;
  return true;
}

void TSurvolSecteurs::Quitter(TSerieGraphique& Pie) {
  // Puts all the slices back, not just the selected one, so none stays out after the pointer has
  // moved across several.
  for (TPointGraphique& p : Pie.Points) p.Decalage = 0;
  SelectedSlice = -1;
  CurrentExplodedSize = 0;
}

// ---- Progress by cycle and cycle detail ---------------------------------------------------------------------------

std::string FormaterChiffre(int32_t Nombre) { return Nombre <= 0 ? "-" : Entier(Nombre); }

std::string MontantSansCentimes(double Montant) {
  // Converted before the comparison so that zero is judged on the Currency value, not on the
  // remains of a floating-point sum.
  const Currency c = Currency::DepuisDouble(Montant);
  return c == Currency() ? "-" : KELFormater::Nombre(c, ktcMonnetaireSansCts);
}

std::string MontantAvecCentimes(Currency Montant) {
  return Montant == Currency() ? "-" : KELFormater::Nombre(Montant, ktcMonnetaire);
}

TLigneAvancement LigneAvancement(const TDetailAvancement& D, TColor Fond) {
  TLigneAvancement r;
  // Both hints are built in advance, even for a cycle with no visa; they reach the line only
  // through one of the branches below.
  const std::string val = "Validé par " + D.CodeValide + " le " + DateToStr(D.DateValide);
  const std::string surval = val + "\n" + "Survalidé le " + D.CodeSurvalide + " le " + DateToStr(D.DateSurvalide);
  // The first true flag wins, from the strongest state to the weakest, so a cycle both validated
  // and supervised shows the supervised icon. With none set, the icon and hint stay empty.
  if (D.CycleSurval) {
    r.IconeValidation = "Compta\\Survalide";
    r.ConseilValidation = surval;
  } else if (D.CycleVal) {
    r.IconeValidation = "Compta\\Valide";
    r.ConseilValidation = val;
  } else if (D.CycleSurValide) {
    r.IconeValidation = "Compta\\Revise_supervise";
    r.ConseilValidation = surval;
  } else if (D.CycleValide) {
    r.IconeValidation = "Compta\\Coche_bleue_revision";
    r.ConseilValidation = val;
  }
  r.Libelle = D.Cycle == "*" ? D.Cycle + " - Tous" : D.Cycle + " - " + D.Libelle;
  // The two columns are filled together: 3 pending points and no account note give "3" and "-",
  // while two zeros leave both at their defaults.
  if (D.NombrePointEnSuspens != 0 || D.NombreNoteDeCompte != 0) {
    r.PtSuspens = FormaterChiffre(D.NombrePointEnSuspens);
    r.NoteCompte = FormaterChiffre(D.NombreNoteDeCompte);
  }
  r.NoteCalcul = D.NombreNoteDeCalcul != 0 ? Entier(D.NombreNoteDeCalcul) : "-";

  if (D.NombreCompte == 0) {
    r.AucunCompte = true;
  } else {
    const int32_t reste = D.NombreCompte - D.NombreCompteRevise;
    r.BarresComptes.push_back(Barre("SeriesNbCptCycle", 100, Fond, 40, Entier(D.NombreCompte)));
    if (reste != 0) {
      const int32_t p = PartEntiere(reste, D.NombreCompte);
      r.BarresComptes.push_back(Barre("SeriesCptRestant", 100, Fond, 42, p < 10 || p == 100 ? std::string() : Entier(reste)));
    }
    if (D.NombreCompteSupervise > 0) {
      const int32_t p = PartEntiere(D.NombreCompteSupervise, D.NombreCompte);
      // The count leaves the bar below 10% and at 100%, but only the small share is written
      // elsewhere, in AucunCptRev. Here the limit is strict, so 10% stays on the bar, unlike in
      // LigneCycleCompte.
      const bool blanc = p < 10 || p == 100;
      r.BarresComptes.push_back(Barre("SeriesSupervises", p, CouleurSupervise, 30, blanc ? std::string() : Entier(D.NombreCompteSupervise)));
      if (blanc && p != 100) r.AucunCptRev = Entier(D.NombreCompteSupervise);
    }
    if (D.NombreCompteRevise > 0)
      r.BarresComptes.push_back(Barre("SeriesVises", PartEntiere(D.NombreCompteRevise, D.NombreCompte), CouleurFait, 38,
                                      Entier(D.NombreCompteRevise)));
  }
  r.DocLies = FormaterChiffre(D.NombreDocLieCompte);

  // NombreQuestion only tells whether the cycle has a guide; the total used afterwards is the sum
  // of the four answer counts.
  if (D.NombreQuestion == 0) {
    r.AucuneQuestion = true;
  } else {
    const int32_t total = D.NombreQuestionAVisee + D.NombreQuestionOui + D.NombreQuestionNon + D.NombreQuestionSO;
    // With 4 questions to do, 10 yes, 3 no and 3 not applicable, the total is 20; if 16 are done,
    // 4 remain and their mark is shown, at 20%.
    const int32_t nonVises = total - D.NombreQuestionVisee;
    auto marque = [&](int32_t n) {
      const int32_t p = PartEntiere(n, total);
      return p < 10 || p == 100 ? std::string() : Entier(n);
    };
    r.BarresGuide.push_back(Barre("SeriesNbCptGR", 100, Fond, 40, Entier(total)));
    if (nonVises != 0) r.BarresGuide.push_back(Barre("SeriesNonVisesGR", 100, Fond, 42, marque(nonVises)));
    if (D.NombreQuestionVisee > 0)
      r.BarresGuide.push_back(Barre("SeriesVisesGR", PartEntiere(D.NombreQuestionVisee, total), CouleurFait, 38,
                                    marque(D.NombreQuestionVisee)));
    r.ConseilGuide = Entier(D.NombreQuestionVisee) + " Questions visées    " + Entier(nonVises) + " Questions non visées\n" +
                     Entier(D.NombreQuestionOui) + " Oui\n" + Entier(D.NombreQuestionNon) + " Non\n" +
                     Entier(D.NombreQuestionSO) + " Sans objet";
  }
  r.BilanN = MontantSansCentimes(D.MontantBilanN);
  r.BilanNM1 = MontantSansCentimes(D.MontantBilanNM1);
  r.GestionN = MontantSansCentimes(D.MontantGestionN);
  r.GestionNM1 = MontantSansCentimes(D.MontantGestionNM1);
  if (D.MontantBilanN != D.MontantGestionN && D.MontantGestionNM1 != 0)
    r.Fleche = D.MontantBilanN < D.MontantGestionN ? "Flèche descendante rouge" : "Flèche montante verte";
  return r;
}

// Adds up the counts first and takes the percentages last, so large cycles weigh more: 1 account
// of 10 and 90 of 90 give 91%, not the average of the two rows.
TPiedAvancement PiedAvancement(const std::vector<TDetailAvancement>& Liste) {
  int64_t comptes = 0, revises = 0, supervises = 0, questions = 0, nonVises = 0;
  for (const TDetailAvancement& d : Liste) {
    // The "*" row already covers all the cycles; adding it would count the accounts and questions
    // twice.
    if (d.Cycle == "*") continue;
    comptes += d.NombreCompte;
    revises += d.NombreCompteRevise;
    supervises += d.NombreCompteSupervise;
    // The accounts of a cycle without a guide have been counted above; only its questions are
    // skipped.
    if (d.NombreQuestion == 0) continue;
    const int32_t total = d.NombreQuestionAVisee + d.NombreQuestionOui + d.NombreQuestionNon + d.NombreQuestionSO;
    questions += total;
    nonVises += total - d.NombreQuestionVisee;
  }
  TPiedAvancement p;
  p.CompteVises = Entier(PartEntiere(revises, comptes)) + "% des comptes visés";
  p.CompteSupervises = "dont " + Entier(PartEntiere(supervises, comptes)) + "% supervisés";
  p.TotalCompte = "sur un total de " + Entier(comptes) + " comptes";
  p.QuestionVises = Entier(PartEntiere(questions - nonVises, questions)) + "% visées";
  p.TotalQuestionVises = "sur un total de " + Entier(questions) + " questions";
  return p;
}

std::vector<TLigneCategorie> CategoriesDetailCycle(const std::vector<TCategorieNote>& Liste, int32_t NombreNotes,
                                                   const std::string& Cycle) {
  std::vector<TLigneCategorie> r;
  int32_t listees = 0;
  // Ten categories at most are listed, with the count in front of the name. The code is joined to
  // the cycle by ";" so that a click can find both.
  for (size_t i = 0; i < Liste.size() && i < 10; ++i) {
    r.push_back({Entier(Liste[i].NbNote) + " " + Liste[i].Libelle, Liste[i].NbNote, Liste[i].Code + ";" + Cycle});
    listees += Liste[i].NbNote;
  }
  // The remainder is the cycle's total less the notes listed, not a sum over the other categories
  // as in LignesCategories. With exactly ten categories this line is absent.
  if (Liste.size() > 10) r.push_back({Entier(NombreNotes - listees) + " Autres catégories", NombreNotes - listees, ""});
  return r;
}

TDetailCycleAffiche DetailCycleAffiche(const TDetailAvancement& D) {
  TDetailCycleAffiche r;
  // Zero is formatted as an amount here, not replaced by "-" as in the progress table.
  auto m = [](double v) { return KELFormater::Nombre(Currency::DepuisDouble(v), ktcMonnetaireSansCts); };
  // The rows are balance sheet, charges, products, then charges and products together; the columns
  // are debit, credit and balance. The last row adds its debit and credit here but takes its
  // balance ready-made from MontantGestionN. The N-1 table below must keep the same layout, as one
  // loop fills both grids.
  const double n[4][3] = {
      {D.MontantSoldeDebiteurN, D.MontantSoldeCrediteurN, D.MontantBilanSoldeN},
      {D.MontantChargeDebiteurN, D.MontantChargeCrediteurN, D.MontantChargeSoldeN},
      {D.MontantProduitDebiteurN, D.MontantProduitCrediteurN, D.MontantProduitSoldeN},
      {D.MontantChargeDebiteurN + D.MontantProduitDebiteurN, D.MontantChargeCrediteurN + D.MontantProduitCrediteurN, D.MontantGestionN}};
  const double nm1[4][3] = {
      {D.MontantSoldeDebiteurNM1, D.MontantSoldeCrediteurNM1, D.MontantBilanSoldeNM1},
      {D.MontantChargeDebiteurNM1, D.MontantChargeCrediteurNM1, D.MontantChargeSoldeNM1},
      {D.MontantProduitDebiteurNM1, D.MontantProduitCrediteurNM1, D.MontantProduitSoldeNM1},
      {D.MontantChargeDebiteurNM1 + D.MontantProduitDebiteurNM1, D.MontantChargeCrediteurNM1 + D.MontantProduitCrediteurNM1,
       D.MontantGestionNM1}};
  for (int l = 0; l < 4; ++l)
    for (int c = 0; c < 3; ++c) {
      r.SoldesN[l][c] = m(n[l][c]);
      r.SoldesNM1[l][c] = m(nm1[l][c]);
    }
  // The presence of a code decides here, not the validation flags that LigneAvancement looks at.
  if (!D.CodeValide.empty()) r.ColVal = D.CodeValide + " le " + DateToStr(D.DateValide);
  if (!D.CodeSurvalide.empty()) r.ColSurval = D.CodeSurvalide + " le " + DateToStr(D.DateSurvalide);
  // The validation area shrinks to a height of 1 when there is neither visa to show, and takes 48
  // for one or both.
  r.HauteurValidation = r.ColVal.empty() && r.ColSurval.empty() ? 1 : 48;
  r.NbNoteCompte = Entier(D.NombreNoteDeCompte) + " notes de comptes";
  r.NbNoteCalcul = Entier(D.NombreNoteDeCalcul) + " notes de calcul";
  if (D.NombreNoteDeCompte > 0) r.CategoriesCompte = CategoriesDetailCycle(D.ListeCategorieNoteCompte, D.NombreNoteDeCompte, D.Cycle);
  if (D.NombreNoteDeCalcul > 0) r.CategoriesCalcul = CategoriesDetailCycle(D.ListeCategorieNoteCalcul, D.NombreNoteDeCalcul, D.Cycle);
  r.NbDocLies = Entier(D.NombreDocLieCompte) + " document liés au compte (" + Entier(D.NombreDocDA) + " liés au DA)";
  r.NbDocPerma = Entier(D.NombreDocPermanent) + " documents permanents";
  // Mind the names: NbDocDA shows the annual documents, while the count NombreDocDA appears in
  // brackets in NbDocLies above.
  r.NbDocDA = Entier(D.NombreDocAnnuel) + " documents annuels";
  return r;
}

// ---- Balance by cycle ------------------------------------------------------------------------------------------

namespace {
// Fixes the order of the six columns for both the lines and the total: balance sheet debit, credit
// and balance, then the balances of charges, products and the two together. A change of order has
// to be made in both arrays.
void Montants(const TDetailBalanceCycle& d, Currency N[6], Currency NM1[6]) {
  const double n[6] = {d.MontantBilanDebiteurN, d.MontantBilanCrediteurN, d.MontantBilanSoldeN,
                       d.MontantChargeSoldeN,   d.MontantProduitSoldeN,   d.MontantGestionN};
  const double nm1[6] = {d.MontantBilanDebiteurNM1, d.MontantBilanCrediteurNM1, d.MontantBilanSoldeNM1,
                         d.MontantChargeSoldeNM1,   d.MontantProduitSoldeNM1,   d.MontantGestionNM1};
  for (int i = 0; i < 6; ++i) {
    N[i] = Currency::DepuisDouble(n[i]);
    NM1[i] = Currency::DepuisDouble(nm1[i]);
  }
}
}  // namespace

std::vector<TLigneBalanceCycle> LignesBalanceCycle(const std::vector<TDetailBalanceCycle>& Liste) {
  std::vector<TLigneBalanceCycle> r;
  for (const TDetailBalanceCycle& d : Liste) {
    TLigneBalanceCycle l;
    // Unlike in the progress table, "*" has no wording of its own here.
    l.Libelle = d.Cycle + " - " + d.Libelle;
    l.Cycle = d.Cycle;
    Currency n[6], nm1[6];
    Montants(d, n, nm1);
    for (int i = 0; i < 6; ++i) {
      l.N[i] = MontantAvecCentimes(n[i]);
      l.NM1[i] = MontantAvecCentimes(nm1[i]);
    }
    r.push_back(std::move(l));
  }
  return r;
}

// Sums in Currency after converting each line, so the total agrees with the amounts shown above it
// without floating-point drift. All the rows passed in are added, so the list must not hold an
// overall "*" row as well. An empty list gives "-" in all twelve cells.
TLigneBalanceCycle TotalBalanceCycle(const std::vector<TDetailBalanceCycle>& Liste) {
  Currency n[6], nm1[6];
  for (const TDetailBalanceCycle& d : Liste) {
    Currency ln[6], lnm1[6];
    Montants(d, ln, lnm1);
    for (int i = 0; i < 6; ++i) {
      n[i] += ln[i];
      nm1[i] += lnm1[i];
    }
  }
  TLigneBalanceCycle t;
  // The cycle code stays empty, which distinguishes this row from those of LignesBalanceCycle.
  t.Libelle = "Total";
  for (int i = 0; i < 6; ++i) {
    t.N[i] = MontantAvecCentimes(n[i]);
    t.NM1[i] = MontantAvecCentimes(nm1[i]);
  }
  return t;
}

}  // namespace kel
