// The reconciliation of the doubtful receivables with the books (see F_RappComptaDouteux.h).
#include "yearend/doubtful/qt/F_RappComptaDouteux.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include <exception>

#include "dossier/context/ContexteDossier.h"
#include "dossier/context/Monnaies.h"
#include "dossier/context/ParametresDossier.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "reports/U_EditionTableau.h"
#include "reports/U_QRPlacement.h"
#include "reports/qt/ImpressionVREQt.h"
#include "reports/PiedDateHeurePage.h"
#include "ui/TAttente.h"
#include "ui/qt/DelegueRupture.h"

namespace kel {

namespace {

// Shows ten reconciliation rows between the books and the doubtful receivables, in a grid and as a
// printed report. Both take their texts from CellulesRappDtx, so screen and paper agree. The
// window computes the rows when it is shown and passes that same array to the report opened by its
// edition button, while the assistant's sheet lets the report form compute its own. Row numbers
// carry meaning: 0 is the title, 1, 3 and 8 open sections and 9 is the last, so a change in the
// order of the computed rows must be followed in print and grid.
constexpr double LargeurRappDtx = 190;
constexpr const char* TitresRappDtx[4] = {"", "Compta", "Clients douteux", "Ecart"};

std::string MontantRappDtx(Currency C) { return KELFormater::Nombre(C, ktcMonnetaire); }
// The four cells of a row; the title and section rows have no figure.
std::array<std::string, 4> CellulesRappDtx(const std::array<TLigneRappCreance, 10>& Lignes, size_t Ligne) {
  if (Ligne == 0) return {TitresRappDtx[0], TitresRappDtx[1], TitresRappDtx[2], TitresRappDtx[3]};
  const TLigneRappCreance& l = Lignes[Ligne];
  // Empty texts, not formatted zeros, so a section is not mistaken for a row whose amounts are
  // nil.
  if (!l.Chiffres) return {l.Libelle, "", "", ""};
  return {l.Libelle, MontantRappDtx(l.Compta), MontantRappDtx(l.Douteux), MontantRappDtx(l.Ecart)};
}

// The rows, computed under the wait window of the reconciliation; an error leaves it as it came.
std::array<TLigneRappCreance, 10> CalculerSousAttente() {
  std::array<TLigneRappCreance, 10> lignes;
  std::exception_ptr erreur;
  TAttente attente("AttenteRapp");
  attente.SetTitre("Chargement de la fenêtre...");
  attente.SetTexte("Traitement en cours...");
  // The work runs inside the wait window's callback, so an exception is caught there and carried
  // out in erreur, to be raised again after Executer. The locals are captured by reference and
  // must stay alive until it returns.
  attente.SurTraitement = [&](TAttente*) {
    try {
      lignes = CalculerRapprochementCreances();
    } catch (...) {
      erreur = std::current_exception();
    }
  };
  attente.Executer();
  if (erreur) std::rethrow_exception(erreur);
  return lignes;
}

// The colours of the print's title and section rows.
constexpr TColor BleuRappDtx = 0xAC7820, FondTitreRappDtx = 0xFDF3ED, FondSectionRappDtx = 0xFDF9F4;  // #2078AC, #EDF3FD, #F4F9FD

}  // namespace

TFormEditionAsRappComptaDouteux::TFormEditionAsRappComptaDouteux(QWidget* Parent) : TFicheBDDEdition(Parent) {
  setObjectName("FormEditionAsRappComptaDouteux");
  FctCode = "RCDO";
  EnteteAuto = false;
  FRapport.Name = "QuickRepRappComptaDouteux";
  FRapport.ReportTitle = "Rapprochement Compta / Clients douteux";
  FRapport.OnNeedData = [this](TQuickRep&, bool& Encore) {
    // FLigne is the row cursor: from -1 the first call gives 0 and the tenth 9; the eleventh
    // reaches 10, the size of the array, and ends the report. With FImprimer false the first call
    // already ends it.
    ++FLigne;
    Encore = FImprimer && FLigne < static_cast<int>(FLignes.size());
  };
  // Back before the first row, so that a second run of the same report starts again at row 0
  // instead of ending at once.
  FRapport.BeforePrint = [this](TQuickRep&) { FLigne = -1; };
  // Builds the text function of one column; it reads FLigne when called, and gives an empty text
  // while the cursor is outside 0 to 9, as it is at -1 and 10.
  const auto cellule = [this](size_t Colonne) {
    return [this, Colonne] {
      return FLigne >= 0 && FLigne < 10 ? CellulesRappDtx(FLignes, static_cast<size_t>(FLigne))[Colonne] : std::string();
    };
  };
  auto& entete = FRapport.AjouterBande(TQRBandType::rbPageHeader, "QRBandEntete");
  entete.Height = 26;
  qr::Expression(entete, "QRLabelDossier", [] { return Format(" %s - %s", RepertoireDossierEnCours(), NomDossier()); }, 0, 0, 150);
  TQRLabel& titre = qr::Libelle(entete, "QRLabelTitre", "Rapprochement Compta / Clients douteux", 0, 6, LargeurRappDtx, taCentre, 12, fsGras);
  titre.Height = 6;
  qr::Expression(entete, "QRLabelPeriode", [] { return LibellePeriodeTraitement(); }, 0, 13, LargeurRappDtx, taCentre);
  qr::Expression(entete, "QRLabelMonnaie",
                 [] { return DossierNonExprimeEnEuro() ? std::string() : "Exprimé en " + LibelleMonnaie(MonnaieDossier()); }, 0, 18,
                 LargeurRappDtx, taCentre);
  auto& detail = FRapport.AjouterBande(TQRBandType::rbDetail, "QRStringsBand");
  detail.Height = 5;
  auto& fond = detail.Ajouter<TQRShape>("QRShapeFond");
  fond.Left = 0, fond.Top = 0, fond.Width = LargeurRappDtx, fond.Height = 5;
  fond.BrushStyle = bsSolid;
  // The addresses are kept for BeforePrint, which runs after this constructor and restyles these
  // same controls for each row. The amounts end at 130, 160 and 190, the last being the full
  // width.
  std::array<TQRExpr*, 4> cols{&qr::Expression(detail, "QRLabelCol0", cellule(0), 0.5, 0.5, 100),
                               &qr::Expression(detail, "QRLabelCol1", cellule(1), 102, 0.5, 28, taDroite),
                               &qr::Expression(detail, "QRLabelCol2", cellule(2), 132, 0.5, 28, taDroite),
                               &qr::Expression(detail, "QRLabelCol3", cellule(3), 162, 0.5, 28, taDroite)};
  std::array<TQRShape*, 3> regles{};
  for (int i = 0; i < 3; ++i) {
    TQRShape& r = detail.Ajouter<TQRShape>("QRShapeCol" + std::to_string(i + 1));
    r.Shape = TQRShapeType::qrsVertLine;
    // The rules fall at 101, 131 and 161, each 1 before the left edge of an amount column.
    r.Left = 101 + 30 * i, r.Top = 0, r.Width = 0.3, r.Height = 5;
    regles[static_cast<size_t>(i)] = &r;
  }
  TQRShape& haut = detail.Ajouter<TQRShape>("QRShapeHaut");
  haut.Shape = TQRShapeType::qrsHorLine;
  haut.Left = 0, haut.Top = 0, haut.Width = LargeurRappDtx, haut.Height = 0.3;
  TQRShape& bas = detail.Ajouter<TQRShape>("QRShapeBas");
  bas.Shape = TQRShapeType::qrsHorLine;
  bas.Left = 0, bas.Top = 4.7, bas.Width = LargeurRappDtx, bas.Height = 0.3;
  // The title row: its captions centred, the first in blue bold on light blue; the sections in blue bold on pale
  // blue; the figures' rows in black on white between rules. A frame line above the titles and the sections and
  // below the last row.
  detail.BeforePrint = [this, cols, regles, &fond, &haut, &bas](TQRCustomBand&, bool&) {
    const bool titre = FLigne == 0, section = FLigne == 1 || FLigne == 3 || FLigne == 8;
    const TColor couleurFond = titre ? FondTitreRappDtx : section ? FondSectionRappDtx : clWhite;
    fond.BrushColor = couleurFond, fond.PenColor = couleurFond;
    // Each property is set in both cases because the four controls serve for all rows: a style
    // left unset would carry over from the row before, such as the blue of row 1 into row 2.
    for (size_t c = 0; c < 4; ++c) {
      cols[c]->Font.Couleur = titre || section ? BleuRappDtx : clBlack;
      cols[c]->Font.Style = titre || section ? fsGras : 0;
      cols[c]->Alignment = titre ? taCentre : c == 0 ? taGauche : taDroite;
    }
    for (TQRShape* r : regles) r->Enabled = !titre && !section;
    haut.Enabled = titre || section;
    bas.Enabled = FLigne == 9;
  };
  auto& basPage = FRapport.AjouterBande(TQRBandType::rbPageFooter, "QRBandPied");
  basPage.Height = 7;
  qr::Expression(basPage, "QRLabelCabinet", [] { return RaisonSocialeCabinet(); }, 0, 2, 100);
  PlacerDateHeurePage(basPage, 110, 160);
  DefinirQuickRep(FRapport);
}

TFormEditionAsRappComptaDouteux::~TFormEditionAsRappComptaDouteux() = default;

bool TFormEditionAsRappComptaDouteux::Charger() { return Charger(CalculerSousAttente()); }

bool TFormEditionAsRappComptaDouteux::Charger(const std::array<TLigneRappCreance, 10>& Lignes) {
  FLignes = Lignes;
  // Without recorded receivables the rows are still kept, but OnNeedData prints none of them and
  // the caller gets false.
  FImprimer = CreancesEnregistrees();
  return FImprimer;
}

TFormRappComptaDouteux::TFormRappComptaDouteux(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormRappComptaDouteux");
  setWindowTitle("Rapprochement compta / Clients douteux");
  Grille = new QTableWidget(10, 4, this);
  Grille->setObjectName("StringGridRapprochement");
  Grille->horizontalHeader()->hide();
  Grille->verticalHeader()->hide();
  Grille->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grille->setFocusPolicy(Qt::NoFocus);
  Grille->setColumnWidth(0, 260);
  for (int c = 1; c < 4; ++c) Grille->setColumnWidth(c, 90);
  // The provisions' and the irrecoverable receivables' sections open under a black line.
  Grille->setItemDelegate(new TDelegueRupture(Grille));
  BtnEdition = new QPushButton("&Edition...", this);
  BtnEdition->setObjectName("BtnEdition");
  BtnEdition->setAutoDefault(false);
  BtnFermer = new QPushButton("&Fermer", this);
  BtnFermer->setObjectName("BtnFermer");
  BtnFermer->setDefault(true);
  connect(BtnFermer, &QPushButton::clicked, this, [this] { done(mrCancel); });
  connect(BtnEdition, &QPushButton::clicked, this, [this] {
    // A report form lives for one click: it takes the rows on screen without computing them again,
    // and is destroyed once the modal preview returns.
    TFormEditionAsRappComptaDouteux edition;
    edition.Charger(FLignes);
    edition.PrevisualiserModal();
  });
  auto* b = new QHBoxLayout;
  b->addStretch();
  b->addWidget(BtnEdition);
  b->addWidget(BtnFermer);
  auto* l = new QVBoxLayout(this);
  l->addWidget(Grille);
  l->addLayout(b);
  // The ten rows shown whole, without scrolling.
  Grille->setMinimumHeight(Grille->verticalHeader()->length() + 2 * Grille->frameWidth());
  resize(560, 260);
  ApresCreation();
}

int TFormRappComptaDouteux::ShowModal() { return ExecuterModal(*this); }

void TFormRappComptaDouteux::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  BtnFermer->setFocus();
  // Computed at each showing and kept for the edition button; if the computation throws, the
  // former rows stay in place.
  FLignes = CalculerSousAttente();
  const std::array<TLigneRappCreance, 10>& lignes = FLignes;
  for (size_t r = 0; r < 10; ++r) {
    const std::array<std::string, 4> c = CellulesRappDtx(lignes, r);
    for (int k = 0; k < 4; ++k) {
      auto* it = new QTableWidgetItem(QString::fromStdString(c[static_cast<size_t>(k)]));
      if (k > 0 && r > 0) it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      // The mark goes on all four cells because a Qt delegate paints cell by cell; row 1, directly
      // under the title, has none.
      if (r == 3 || r == 8) it->setData(RoleRupture, true);
      Grille->setItem(static_cast<int>(r), k, it);
    }
  }
}

TIQRAsDouteuxRappCompta::TIQRAsDouteuxRappCompta(std::string Lib, bool IntegrerListe) : TIQRFeuilleAssistant(std::move(Lib), IntegrerListe) {}
TIQRAsDouteuxRappCompta::~TIQRAsDouteuxRappCompta() = default;

void TIQRAsDouteuxRappCompta::Preparer() {
  FEdition = std::make_unique<TFormEditionAsRappComptaDouteux>();
  // FLignes receives here the yes or no of Charger, not the rows; these stay in the new form,
  // which replaces that of an earlier call.
  FLignes = FEdition->Charger();
}

void EnregistrerEditionsRappComptaDouteux() {
  // The factory makes a new sheet at each call; the class is registered under this name only once
  // this function has run.
  EnregistrerClasseIntegrationQR("TIQRAsDouteuxRappCompta", [] { return std::make_unique<TIQRAsDouteuxRappCompta>(); });
}

}  // namespace kel
