// The securities statement (see F_EditionVMP.h).
#include "yearend/holdings/qt/F_EditionVMP.h"

#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "reports/U_EditionTableau.h"
#include "reports/U_QRPlacement.h"

namespace kel {

namespace {

// Prints the landscape statement of the securities: a group per category with its movements, a
// footer of figures for each, and general totals at the end. Charger must come first, as it fills
// the rows and derives the footers and totals from them; Previsualiser then shows the report. Two
// cursors drive the printing: FLigne follows the detail rows and FPied the group footers, and they
// stay in step only because both are reset at the start. FGestionHistorique, read at print time,
// hides the gain figures when true.
constexpr double LargeurReleve = 277;

std::string MontantReleve(Currency C) { return KELFormater::Nombre(C, ktcMonnetaire); }
std::string QuantiteReleve(double Q) { return FloatToStrFixe(Q, 5); }
// A date of 1 or less counts as empty and prints as blank.
std::string DateReleve(TDateTime D) { return D > 1 ? KELFormater::Date(D) : std::string(); }

}  // namespace

// A line that leaves no share held shows its remaining balance in red; rows of mode "D" stay black
// whatever their balance.
TColor TFormEditionVMP::CouleurTitresRestants(const TLigneEditionVMP& Ligne) {
  return Ligne.Mode != "D" && Ligne.SoldeTitre == 0 ? clRed : clBlack;
}

TFormEditionVMP::TFormEditionVMP(QWidget* Parent) : TFicheBDDEdition(Parent) {
  setObjectName("FormEditionVMP");
  setWindowTitle(QStringLiteral("Edition des valeurs mobilières de placement"));
  FctCode = "RVMP";
  EnteteAuto = false;
  FRapport.Name = "QuickRepVMP";
  FRapport.Page.Orientation = TQROrientation::poLandscape;
  // Advances first and tests afterwards, so the reset to -1 makes the first call deliver row 0.
  FRapport.OnNeedData = [this](TQuickRep&, bool& Encore) {
    ++FLigne;
    Encore = FLigne < static_cast<int>(FLignes.size());
  };
  // Both cursors go back together. If FPied were left at its last value, a second print would find
  // no footer entry and show zeros.
  FRapport.BeforePrint = [this](TQuickRep&) {
    FLigne = -1;
    FPied = 0;
  };
  const auto valide = [this] { return FLigne >= 0 && FLigne < static_cast<int>(FLignes.size()); };
  const auto l = [this]() -> const TLigneEditionVMP& { return FLignes[static_cast<size_t>(FLigne)]; };
  // Beyond the last footer it returns an empty one. That one is static because the function
  // returns a reference, which must outlive the call.
  const auto p = [this]() -> const TPiedTitreVMP& {
    static const TPiedTitreVMP vide;
    return FPied < FEtat.Pieds.size() ? FEtat.Pieds[FPied] : vide;
  };
  // Refers to the member itself. Charger assigns a new state into FEtat without moving it, so
  // addresses taken from here at construction still lead to the current totals.
  const auto& t = FEtat.Totaux;

  auto& entete = FRapport.AjouterBande(TQRBandType::rbPageHeader, "QRBandEntete");
  entete.Height = 28;
  qr::Expression(entete, "QRLabelDossier", [] { return Format(" %s - %s", RepertoireDossierEnCours(), NomDossier()); }, 0, 0, 150);
  TQRLabel& titre =
      qr::Libelle(entete, "QRLabelTitre", "Edition des valeurs mobilières de placement", 0, 5, LargeurReleve, taCentre, 12, fsGras);
  titre.Height = 6;
  // The flag works by exclusion: true means that the history is left out, hence the wording.
  qr::Expression(entete, "QRLabelHistorique", [this] { return FGestionHistorique ? "Edition sans historique" : ""; }, 0, 11,
                 LargeurReleve, taCentre);
  qr::Expression(entete, "QRLabelPeriode", [] { return LibellePeriodeTraitement(); }, 0, 15, LargeurReleve, taCentre);
  // The last column ends at 247 + 30 = 277, the full width. The detail expressions repeat these
  // positions, so a change here has to be made there as well.
  const struct {
    const char *Nom, *Texte;
    double Gauche, Largeur;
    TAlignementTexte Alignement;
  } colonnes[] = {{"Piece", "Pièce", 0, 20, taGauche},          {"Date", "Date", 21, 20, taGauche},
                  {"Lib", "Libellé", 42, 80, taGauche},         {"Mode", "Mode", 123, 16, taGauche},
                  {"Titre", "Titre", 140, 25, taDroite},        {"Restants", "Titres restants", 166, 25, taDroite},
                  {"PU", "PU", 192, 25, taDroite},              {"Valeur", "Valeur", 218, 28, taDroite},
                  {"PMV", "+/- Values", 247, 30, taDroite}};
  for (const auto& c : colonnes)
    qr::Libelle(entete, (std::string("QRLabel") + c.Nom).c_str(), c.Texte, c.Gauche, 23, c.Largeur, c.Alignement, 8, fsGras);

  auto& groupe = FRapport.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroupVMP");
  groupe.Height = 10;
  // A change of category closes one group and opens the next. The rows of a category must
  // therefore be consecutive, or it would get several headings and footers.
  groupe.Expression = [l, valide] { return valide() ? l().Categ : std::string(); };
  qr::Expression(groupe, "QRExprCateg", [l] { return l().Categ; }, 0, 0.5, 40, taGauche, fsGras);
  qr::Expression(groupe, "QRExprLib", [l] { return l().Lib; }, 42, 0.5, 80);
  qr::Expression(groupe, "QRExprCpt", [l] { return l().Cpt; }, 123, 0.5, 30);
  qr::Expression(groupe, "QRExprProvOuv", [l] { return "Provision à l'ouverture " + MontantReleve(l().ProvOuv); }, 0, 5, 80);
  qr::Expression(groupe, "QRExprProvClot", [l] { return "Provision à la clôture " + MontantReleve(l().ProvClot); }, 90, 5, 80);
  qr::Expression(groupe, "QRExprDotRep", [l] { return "Dotation/Reprise ex. " + MontantReleve(l().DotRep); }, 180, 5, 90);

  auto& ligne = FRapport.AjouterBande(TQRBandType::rbDetail, "QRBandDetail");
  ligne.Height = 5;
  // The row's background, as wide as the page; its colour is chosen row by row before the band
  // prints.
  auto& fond = ligne.Ajouter<TQRShape>("QRShapeFond");
  fond.Left = 0, fond.Top = 0, fond.Width = LargeurReleve, fond.Height = 5;
  fond.BrushStyle = bsSolid;
  // True for a row that is neither a purchase nor a disposal. Such a row shows no date and no
  // remaining shares, and gets a grey background and smaller text.
  const auto calcul = [l] { return l().Mode != "A" && l().Mode != "C"; };
  qr::Expression(ligne, "QRExprPiece", [l] { return l().LgnPiece; }, 0, 0.5, 20);
  qr::Expression(ligne, "QRExprDate", [l, calcul] { return calcul() ? std::string() : DateReleve(l().Date); }, 21, 0.5, 20);
  TQRExpr& lib = qr::Expression(ligne, "QRExprLibelle", [l] { return l().LgnLib; }, 42, 0.5, 80);
  qr::Expression(ligne, "QRExprMode", [l] { return l().Mode == "A" ? "Achat" : l().Mode == "C" ? "Cession" : ""; }, 123, 0.5, 16);
  qr::Expression(ligne, "QRExprTitre", [l] { return QuantiteReleve(l().Qte); }, 140, 0.5, 25, taDroite);
  TQRExpr& restants =
      qr::Expression(ligne, "QRExprRestants", [l, calcul] { return calcul() ? std::string() : QuantiteReleve(l().SoldeTitre); }, 166, 0.5,
                     25, taDroite);
  qr::Expression(ligne, "QRExprPU", [l] { return QuantiteReleve(l().PU); }, 192, 0.5, 25, taDroite);
  // A zero amount is left blank on a calculated row only; on a purchase or disposal it prints as
  // zero.
  qr::Expression(ligne, "QRExprValeur", [l, calcul] { return calcul() && l().Montant == Currency() ? std::string() : MontantReleve(l().Montant); },
                 218, 0.5, 28, taDroite);
  qr::Expression(ligne, "QRExprPMV", [l] { return MontantReleve(l().PlusMoinsValue); }, 247, 0.5, 30, taDroite);
  // The objects captured by reference are held by the report's bands, not by this constructor.
  // Each property is set in both cases, because the same objects serve every row and would
  // otherwise keep the look of the previous one.
  ligne.BeforePrint = [l, calcul, &fond, &lib, &restants](TQRCustomBand&, bool&) {
    fond.BrushColor = calcul() ? static_cast<TColor>(0xE0E0E0) : clWhite;
    fond.PenColor = fond.BrushColor;
    lib.Font.Taille = calcul() ? 7 : 8;
    restants.Font.Couleur = CouleurTitresRestants(l());
  };

  auto& pied = FRapport.AjouterBande(TQRBandType::rbGroupFooter, "QRBandPiedVMP");
  // Ties the footer to the group, so that it prints when the category changes and after the last
  // row.
  groupe.FooterBand = &pied;
  pied.Height = 30;
  // Puts a label 60 wide at Gauche and its value in the next 30, so the columns at 0 and 120 end
  // at 90 and 210. The expression is returned so that those tied to the history can be gathered
  // and switched off.
  const auto ligneValeur = [&pied](const char* Nom, const char* Texte, std::function<std::string()> Valeur, double Gauche, double Haut) {
    qr::Libelle(pied, (std::string("QRLabel") + Nom).c_str(), Texte, Gauche, Haut, 60);
    return &qr::Expression(pied, (std::string("QRExpr") + Nom).c_str(), std::move(Valeur), Gauche + 60, Haut, 30, taDroite);
  };
  // The price prints even when its date is empty; only the date part is then blank.
  ligneValeur("DateCours", "Date et cours réf.", [p] { return DateReleve(p().DateCours) + " " + QuantiteReleve(p().Cours); }, 0, 1);
  ligneValeur("Portefeuille", "Portefeuille ", [p] { return MontantReleve(p().ValeurPortefeuille); }, 0, 6);
  // Gathers the values that disappear without history. Their labels are not kept here and are
  // found by name when the footer prints.
  std::vector<TQRExpr*> historique;
  historique.push_back(ligneValeur("TotPMV", "Total +/- value ", [p] { return MontantReleve(p().TotPMValues); }, 0, 11));
  historique.push_back(ligneValeur("PMVEx", "Mt +/- value ex.", [p] { return MontantReleve(p().TotPMValueExo); }, 0, 16));
  historique.push_back(ligneValeur("PMVExAnt", "Mt +/- value ex. ant.", [p] { return MontantReleve(p().TotPMValueExoAnt); }, 0, 21));
  ligneValeur("Situation", "Total situation intermédiaire ", [p] { return MontantReleve(p().TotalSituation); }, 120, 1);
  ligneValeur("Cloture", "Total date de clôture ", [p] { return MontantReleve(p().TotalCloture); }, 120, 6);
  historique.push_back(ligneValeur("Solde", "Solde théorique du compte ", [p] { return MontantReleve(p().SoldeTheorique); }, 120, 11));
  historique.push_back(ligneValeur("Latente", "+/- value latente ", [p] { return MontantReleve(p().ValeurLatente); }, 120, 16));
  // The list is captured by value because the local vector ends with the constructor, while the
  // expressions it points to live on in the band.
  pied.BeforePrint = [this, historique, &pied](TQRCustomBand&, bool&) {
    for (TQRExpr* e : historique) e->Enabled = !FGestionHistorique;
    // These names are "QRLabel" followed by the name given to ligneValeur. A label renamed there
    // but not here would stay visible with its value hidden.
    for (const char* n : {"QRLabelTotPMV", "QRLabelPMVEx", "QRLabelPMVExAnt", "QRLabelSolde", "QRLabelLatente"})
      if (TQRPrintable* e = pied.Trouver(n)) e->Enabled = !FGestionHistorique;
    // Without history the lowest lines left stand at 6, so 12 is enough; with it they go down to
    // 21. Both states are set, since the form can be loaded again with the other choice.
    pied.Height = FGestionHistorique ? 12 : 30;
  };
  // Moves on only once the footer has printed, so all its values come from the same entry. The
  // entries of FEtat.Pieds must be in the order of the groups.
  pied.AfterPrint = [this](TQRCustomBand&, bool) { ++FPied; };

  auto& resume = FRapport.AjouterBande(TQRBandType::rbSummary, "QRBandTotaux");
  resume.Height = 45;
  // Each entry carries the address of a total, not its value, as nothing has been loaded at this
  // stage.
  const struct {
    const char* Nom;
    const char* Texte;
    const Currency* Valeur;
    bool Historique;
  } totaux[] = {{"ValeurTotale", "Valeur totale des VMP ", &t.ValeurTotale, false},
                {"TotPMV", "Valeur totale +/- value VMP ", &t.PMValues, true},
                {"TotPMVEx", "Mt tot. +/- value ex. ", &t.PMValueExo, true},
                {"TotPMVExAnt", "Mt tot. +/- value ex. ant.", &t.PMValueExoAnt, true},
                {"TotProvOuv", "Mt tot. Provision à l'ouverture", &t.ProvOuv, false},
                {"TotDotation", "Mt tot. Dotation", &t.Dotation, false},
                {"TotReprise", "Mt tot. Reprise", &t.Reprise, false},
                {"TotProvClot", "Mt tot. Provision à la clôture", &t.ProvClot, false}};
  double haut = 2;
  std::vector<std::pair<TQRPrintable*, TQRPrintable*>> caches;
  // The eight totals go from 2 to 37 in steps of 5, within the band's 45. The places are fixed, so
  // hidden history totals leave a gap.
  for (const auto& x : totaux) {
    TQRLabel& lb = qr::Libelle(resume, (std::string("QRLabel") + x.Nom).c_str(), x.Texte, 120, haut, 60, taGauche, 8, fsGras);
    // Copied so that the lambda keeps the address of the total; capturing x would refer to a local
    // array that is gone at print time.
    const Currency* v = x.Valeur;
    TQRExpr& ex = qr::Expression(resume, (std::string("QRExpr") + x.Nom).c_str(), [v] { return MontantReleve(*v); }, 180, haut, 30, taDroite);
    if (x.Historique) caches.emplace_back(&lb, &ex);
    haut += 5;
  }
  // Label and value are switched together, on as well as off, so that a later load with history
  // brings them back.
  resume.BeforePrint = [this, caches](TQRCustomBand&, bool&) {
    for (const auto& [lb, ex] : caches) lb->Enabled = ex->Enabled = !FGestionHistorique;
  };
  auto& basPage = FRapport.AjouterBande(TQRBandType::rbPageFooter, "QRBandPied");
  basPage.Height = 7;
  qr::Expression(basPage, "QRLabelCabinet", [] { return RaisonSocialeCabinet(); }, 0, 2, 100);
  AjouterNumeroPage(basPage, LargeurReleve).Top = 2;
  DefinirQuickRep(FRapport);
}

TFormEditionVMP::~TFormEditionVMP() = default;

// The state is computed from the rows just read, so the order of these assignments matters. All of
// it is replaced at each call, and false means that the selection holds no row.
bool TFormEditionVMP::Charger(const std::string& CategDeb, const std::string& CategFin, bool AffDetCession, bool GestionHistorique) {
  FGestionHistorique = GestionHistorique;
  FLignes = DonneesEditionVMP(CategDeb, CategFin, AffDetCession, GestionHistorique);
  FEtat = EtatVMP(FLignes);
  return !FLignes.empty();
}

bool TFormEditionVMP::Previsualiser(bool Apercu) {
  if (FLignes.empty()) {
    KelMessageDlg::Afficher("Il n'y a aucune donnée à imprimer pour cette sélection !", mtInformation, mbOKSeul);
    return false;
  }
  // With Apercu false only the presence of rows is checked: nothing is displayed and the result is
  // still true.
  if (Apercu) PrevisualiserModal();
  return true;
}

}  // namespace kel
