// What the revision dashboard's frames show, computed without windows from the gatherer's sections: texts,
// shares, colours, the "-" of empty figures and the charts' series. The frames (qt/) only place these values
// in their controls, so every rule here is the frames' rule. Pure functions; any thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"
#include "reports/U_Chart.h"
#include "revision/dashboard/TableauDeBordRevision.h"
#include "ui/Couleurs.h"

namespace kel {

// ---- Colours with a meaning --------------------------------------------------------------------------------------
constexpr TColor CouleurFait = RGB(0, 166, 236);        // reviewed, visaed, validated, verified
constexpr TColor CouleurSupervise = RGB(0, 98, 135);
constexpr TColor CouleurSansObjet = RGB(128, 128, 128);
constexpr TColor CouleurRouge = RGB(255, 0, 0);
constexpr TColor CouleurVert = RGB(0, 128, 0);           // the progress view's green
constexpr TColor CouleurFavorable = RGB(78, 158, 55);    // the financial view's green (3645006)
constexpr TColor CouleurNoteCycle = RGB(0, 118, 243);
constexpr TColor CouleurLigneTous = RGB(224, 224, 224);

// The integer part of Nombre × 100 / Total; 0 when Total is 0.
int32_t PartEntiere(int64_t Nombre, int64_t Total);

// ---- The window -------------------------------------------------------------------------------------------------
// "Tableau de bord de la révision du <date>" + line break + "<dossier> Exercice du <début> au <fin>" and the
// currency: " (dossier exprimé en euros)" for "E", else " (dossier exprimé en <label>)" (empty label allowed).
std::string TitreTableauDeBord(TDateTime DateRevision, const std::string& NomDossier, TDateTime DebutExercice,
                               TDateTime FinExercice, char Monnaie, const std::string& LibelleParite);
// A restored size larger than the screen (the height only when not maximised) becomes 1280 × 720.
void TailleFenetreRestauree(int32_t& Largeur, int32_t& Hauteur, int32_t LargeurEcran, int32_t HauteurEcran, bool Maximise);

// ---- Global progress ------------------------------------------------------------------------------------------------
// A two-slice donut (remaining in the panel colour, then done in blue) with the counts written beside the
// chart when a slice is too small for its mark (empty: that label hidden).
struct TAnneauAvancement {
  TSerieGraphique Serie;
  std::string LabelReste, LabelFait;
};
TAnneauAvancement AnneauCoherence(int32_t Vises, int32_t Total, TColor Fond);
TAnneauAvancement AnneauEcritures(int32_t Validees, int32_t NonValidees, TColor Fond);
TAnneauAvancement AnneauAcquisitions(int32_t Verifiees, int32_t NonVerifiees, TColor Fond);

struct TGuideAvancement {
  bool Aucune = false;  // no question: "Aucune question n'a été enregistrée"
  TSerieGraphique Detaille, Simplifie;
  std::string LegendeOui, LegendeSansObjet, LegendeNon, LegendeNonVisees;  // empty: hidden
  std::string TotQuestion, TotalGuideRev, TotQuestionViseSimpl;
  std::string ResteGuideRev, ResteVisesGR;  // beside the simplified donut
};
TGuideAvancement GuideAvancement(const TQuestions& Q, TColor Fond);

// The points in suspense: the count in red or green and its text.
struct TTexteColore {
  std::string Texte;
  TColor Couleur = clBlack;
  bool operator==(const TTexteColore&) const = default;
};
TTexteColore NombrePointsEnSuspens(int32_t Nombre);
std::string TextePointsEnSuspens(int32_t Nombre);

// The month strip of the entries: at most twelve cells, letter, hint ("Mars 2024"), blue when validated alone.
struct TMoisEcriture {
  std::string Lettre, Conseil;
  bool Bleu = false;
};
std::vector<TMoisEcriture> BandeMois(const std::vector<TInfoEcritureValidee>& Mois);
// "Janvier" ... "Décembre" for 1 to 12.
std::string NomMois(int32_t Mois);

// One category row of a notes list (empty code: not clickable); Maximum rows, the last "Autres catégories"
// summing the rest. The notes of the progress view list nine, the cycle detail ten.
struct TLigneCategorie {
  std::string Libelle;
  int32_t Nombre = 0;
  std::string Code;
  bool operator==(const TLigneCategorie&) const = default;
};
std::vector<TLigneCategorie> LignesCategories(const std::vector<TCategorieNote>& Liste, size_t Maximum);

// The suspense accounts of the progress view: the amount and the lines' text.
struct TCompteAttenteAvancement {
  TTexteColore Montant;
  std::string Lignes;
  bool Cliquable = false;
};
TCompteAttenteAvancement CompteAttenteAvancement(const TInfoCompteAttente& C);

// One cycle row of the progress view's column: caption, the four overlaid bars and the outside count.
struct TLigneCycleCompte {
  std::string Libelle;
  bool AucunCompte = false;
  std::vector<TSerieGraphique> Barres;  // total, remaining, reviewed, supervised (those present)
  std::string AucunCptRev;              // the supervised count outside its small bar
};
TLigneCycleCompte LigneCycleCompte(char Cycle, const TInfoCycleCompte& Info, TColor Fond);

// ---- Financial indicators ----------------------------------------------------------------------------------------
// The amount followed by " €", or divided by 1000 and followed by " k€".
std::string TexteMontant(double Montant, bool KiloEuro);
std::string TexteMontant(Currency Montant, bool KiloEuro);
// The chart's value: divided by 1000 in thousand-euro mode, then rounded to a whole number.
double ValeurGraphique(double Montant, bool KiloEuro);
// A percentage as the platform's currency text, without trailing zeros.
std::string TextePourcentage(Currency Pourcentage);
// The revision date one year earlier; 28 or 29 February gives the last day of February of the year before.
TDateTime DateComparaison(TDateTime DateRevision);

struct TTendance {
  bool Visible = false;
  bool Hausse = false;
};
// One indicator block (margin, result, value added, EBE).
struct TBlocIndicateur {
  std::string Legende;  // the result's "Pertes :" / "Bénéfices :"; empty for the others
  TTexteColore Valeur;
  std::string ValeurNM1, PartCA, PartCANM1;  // PartCANM1 empty: hidden
  TTexteColore Difference, DifferencePourcentage;  // empty texts: hidden
  TTendance Icone;
};
TBlocIndicateur BlocIndicateur(const TIndicateurFinancier& I, bool EstResultat, bool AvecNM1, bool KiloEuro);

struct TInformationsFinancieres {
  TTexteColore Ventes, Resultat, SoldeBancaire, CompteAttente, PointsSuspens;
  bool PointsCliquable = false;
};
TInformationsFinancieres InformationsFinancieres(Currency DiffVentesCharge, Currency DiffResultatNM1, Currency SoldeBancaire,
                                                 const TInfoCompteAttente& Attente, int32_t PointsEnSuspens,
                                                 TDateTime DateRevision, bool KiloEuro, bool AccesClientEntreprise);

struct TChiffreAffaireAffiche {
  std::string N, NM1;
  TTexteColore Difference;  // empty: hidden
  TTendance Icone;
  TGraphique Graphique;
};
TChiffreAffaireAffiche ChiffreAffaireAffiche(const TChiffreAffaire& CA, bool AvecNM1, bool KiloEuro);

// The equity table: nine lines of caption, N and N-1 ("-" for a zero figure), then the trend.
struct TLigneCapitaux {
  std::string Libelle, N, NM1;
};
struct TCapitauxAffiches {
  std::vector<TLigneCapitaux> Lignes;
  TTexteColore Difference;  // empty: hidden
  TTendance Icone;
};
TCapitauxAffiches CapitauxAffiches(const TCapitauxPropre& C, bool AvecNM1, bool KiloEuro);

// ---- Charges and products --------------------------------------------------------------------------------------
// The fourteen colours of the splits, by position.
TColor CouleurRepartition(size_t Position);
// A split donut: the groupings above zero, label cut to 28 characters, colour of their position. An empty
// series: the caption shows instead.
TSerieGraphique SerieRepartition(const std::vector<std::pair<std::string, Currency>>& Repartition, bool KiloEuro);
// "Janv.-21" for January 2021.
std::string LibelleMoisCourt(TDateTime Mois);
// Turnover, products and charges by month ("C.A." line, "Produits" and "Charges" bars).
TGraphique GraphiqueChargesProduits(const std::map<TDateTime, TCAChargeProduit>& Mois, bool KiloEuro);
// The main operating charges by month.
TGraphique GraphiqueChargesExploitation(const std::map<TDateTime, TEvolutionCharge>& Mois, bool KiloEuro);
// Which dictionaries the upper and lower pies take, and the toggle's caption.
struct TChoixRepartitions {
  bool HautDepuisNM1 = false;
  std::string LibelleBascule;
  bool ChaquePassage = false;  // filled again on every pass that finds the section
};
TChoixRepartitions ChoixRepartitions(bool RevisionApresFinExercice, bool CompExAnterieur);

// The slice hover shared by the four pies: one pie at a time, its slice pulled out step by step.
class TSurvolSecteurs {
public:
  static constexpr int32_t MaxExplodedSize = 20;
  int32_t SelectedSlice = -1;
  int32_t CurrentExplodedSize = 0;
  // The pointer over a pie (Secteur: the slice under it, -1 for none): true when the pie's animation is to
  // run. No slice, or a pie of fewer than two slices: every offset back to 0 and the hover cleared.
  bool Survol(TSerieGraphique& Pie, int32_t Secteur);
  // One step of the animation: true when the pie changed (to be repainted).
  bool Pas(TSerieGraphique& Pie);
  // The pointer left the pie.
  void Quitter(TSerieGraphique& Pie);
};

// ---- Progress by cycle and cycle detail ---------------------------------------------------------------------------
// "-" for 0 or less, else the number.
std::string FormaterChiffre(int32_t Nombre);
// An amount brought to 4 decimals and shown without cents, "-" for 0.
std::string MontantSansCentimes(double Montant);
// An amount with cents, "-" for 0.
std::string MontantAvecCentimes(Currency Montant);

struct TLigneAvancement {
  std::string Libelle, IconeValidation, ConseilValidation;  // icon empty: hidden
  std::string PtSuspens, NoteCompte, NoteCalcul, DocLies;
  bool AucunCompte = false, AucuneQuestion = false;
  std::vector<TSerieGraphique> BarresComptes, BarresGuide;
  std::string AucunCptRev, ConseilGuide;
  std::string BilanN, BilanNM1, GestionN, GestionNM1;
  std::string Fleche;  // empty: hidden
};
TLigneAvancement LigneAvancement(const TDetailAvancement& D, TColor Fond);
struct TPiedAvancement {
  std::string CompteVises, CompteSupervises, TotalCompte, QuestionVises, TotalQuestionVises;
};
// The footer of the rows (the "*" entry left out).
TPiedAvancement PiedAvancement(const std::vector<TDetailAvancement>& Liste);

struct TDetailCycleAffiche {
  // Rows Bilan, Charges, Produits, Gestion × (débiteur, créditeur, net), for N then N-1.
  std::string SoldesN[4][3], SoldesNM1[4][3];
  std::string ColVal, ColSurval;
  int32_t HauteurValidation = 1;
  std::string NbNoteCompte, NbNoteCalcul, NbDocLies, NbDocPerma, NbDocDA;
  std::vector<TLigneCategorie> CategoriesCompte, CategoriesCalcul;
};
TDetailCycleAffiche DetailCycleAffiche(const TDetailAvancement& D);
// The category labels of the detail: "<count> <label>", hint "<code>;<cycle>"; the rest "<n> Autres catégories".
std::vector<TLigneCategorie> CategoriesDetailCycle(const std::vector<TCategorieNote>& Liste, int32_t NombreNotes,
                                                   const std::string& Cycle);

// ---- Balance by cycle ------------------------------------------------------------------------------------------
struct TLigneBalanceCycle {
  std::string Libelle, Cycle;
  std::string N[6], NM1[6];  // Bilan débiteur, créditeur, net; Gestion charges, produits, net
};
std::vector<TLigneBalanceCycle> LignesBalanceCycle(const std::vector<TDetailBalanceCycle>& Liste);
// The column totals, each row's value brought to 4 decimals before it is added.
TLigneBalanceCycle TotalBalanceCycle(const std::vector<TDetailBalanceCycle>& Liste);

}  // namespace kel
