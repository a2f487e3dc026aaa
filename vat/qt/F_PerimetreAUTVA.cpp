// The companies of a VAT group (see F_PerimetreAUTVA.h).
#include "vat/qt/F_PerimetreAUTVA.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "dossier/DataModuleBDDCommun.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "reports/ChampDynamiqueDossier.h"
#include "reports/U_ChampsValeur.h"
#include "reports/U_ChoixImpression.h"
#include "reports/ui/TPreview.h"
#include "reports/ui/U_FenetreModification.h"
#include "reports/ui/U_FormPrev.h"
#include "reports/ui/U_Previsualisation.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/KelMessageDlg.h"
#include "ui/KELUtilsTheme.h"
#include "ui/TAttente.h"
#include "ui/U_GestionCouleurs.h"
#include "vat/qt/F_AssistantTVA.h"
#include "vat/qt/OutilsTVAQt.h"

namespace kel {

namespace {

// Fills a grid with the members of a VAT group and drives the storing, preview and filing of their
// perimeter declaration. AfficherFeuille copies the caller's mode and year into FPerimetre, loads
// it behind a wait window, then lets Remplir rebuild the grid from it. Toggles go to
// TPerimetreAUTVA's static functions and the grid is refilled afterwards, so the cells are a view
// and not the data. Generer checks and asks, then AfficherDeclarationPerimetre stores the pages
// and previews them. One preview object, FApercu, serves each preview, with its page handlers
// installed once in the constructor.
enum TColonnePerimetre { cpCode, cpRS, cpSiren, cpNic, cpSortie, cp1erEx, cpNombre };

// The flags leave out ItemIsEditable and ItemIsUserCheckable, so neither the text nor a check box
// put in such a cell can be changed directly by the user.
QTableWidgetItem* Cellule(const std::string& Texte) {
  auto* c = new QTableWidgetItem(QString::fromStdString(Texte));
  c->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
  return c;
}

// Setting the check-state role is enough for Qt to draw the box. As Cellule gives no
// user-checkable flag, a click leaves it alone and the mark changes through BasculerLigne or the
// two menu actions.
QTableWidgetItem* Coche(bool Valeur) {
  auto* c = Cellule(std::string());
  c->setData(Qt::CheckStateRole, Valeur ? Qt::Checked : Qt::Unchecked);
  return c;
}

// The job is held by reference, which is sound because the wait window is local and gone before
// this function returns to the owner of Travail.
void EnAttente(const std::function<void()>& Travail) {
  TAttente attente;
  attente.SetTitre("Patientez");
  attente.SetTexte("Traitement en cours...");
  attente.SurTraitement = [&Travail](TAttente*) { Travail(); };
  attente.Executer();
}

}  // namespace

// Defined here because the header only forward-declares TPrevisualisation and TModificationFDP,
// and unique_ptr needs the complete types to delete them.
TFormPerimetreAUTVA::~TFormPerimetreAUTVA() = default;

TFormPerimetreAUTVA::TFormPerimetreAUTVA(QWidget* Parent)
    : TFicheMacro(Parent), FApercu(std::make_unique<TPrevisualisation>()), FModificationFDP(std::make_unique<TModificationFDP>()) {
  setObjectName("FormPerimetreAUTVA");
  setWindowTitle(QString::fromUtf8("Liste des sociétés membres d'un groupe TVA assujetti unique"));
  auto* principal = new QVBoxLayout(this);
  LabelNote = new QLabel(
      QString::fromUtf8("Seuls les dossiers à inclure dans la déclaration de TVA 3310-CA3 du groupe TVA sont affichés."), this);
  LabelNote->setObjectName("LabelNote");
  principal->addWidget(LabelNote);
  GrilleMembres = new QTableWidget(0, cpNombre, this);
  GrilleMembres->setObjectName("GrilleMembres");
  // The labels must follow the order of TColonnePerimetre, whose values serve as column indexes
  // everywhere else.
  GrilleMembres->setHorizontalHeaderLabels({"Code", "Raison sociale", "SIREN", "NIC", "Sortie", "1er Ex."});
  GrilleMembres->setSelectionBehavior(QAbstractItemView::SelectRows);
  GrilleMembres->setSelectionMode(QAbstractItemView::SingleSelection);
  // Without edit triggers a double click opens no editor and is left to BasculerLigne.
  GrilleMembres->setEditTriggers(QAbstractItemView::NoEditTriggers);
  GrilleMembres->verticalHeader()->hide();
  GrilleMembres->horizontalHeader()->setSectionResizeMode(cpRS, QHeaderView::Stretch);
  // The space bar has to be caught before the table handles it, hence a filter on the grid itself.
  GrilleMembres->installEventFilter(this);
  principal->addWidget(GrilleMembres, 1);

  LabelNouveauDossier = new QLabel("Nouveau dossier", this);
  LabelNouveauDossier->setObjectName("LabelNouveauDossier");
  // Without it the label would not paint the Window colour set just below. That colour is the one
  // Remplir gives to new members, so the label acts as the grid's legend.
  LabelNouveauDossier->setAutoFillBackground(true);
  QPalette palette = LabelNouveauDossier->palette();
  palette.setColor(QPalette::Window, CouleurQt(TGestionCouleur::StringToColorVR("BLEU_VR")));
  LabelNouveauDossier->setPalette(palette);
  BitBtnSelect1erEx = new QPushButton(QString::fromUtf8("Sélect. 1er Ex."), this);
  BitBtnSelect1erEx->setObjectName("BitBtnSelect1erEx");
  MenuSelect1erEx = new QMenu(BitBtnSelect1erEx);
  MenuSelectTous = MenuSelect1erEx->addAction(QString::fromUtf8("Sélect. tous"));
  MenuDeselectTous = MenuSelect1erEx->addAction(QString::fromUtf8("Désélect. tous"));
  BitBtnSelect1erEx->setMenu(MenuSelect1erEx);
  BitBtnGeneration = new QPushButton(QString::fromUtf8("Génération..."), this);
  BitBtnGeneration->setObjectName("BitBtnGeneration");
  BitBtnApercu = new QPushButton(QString::fromUtf8("Aperçu..."), this);
  BitBtnApercu->setObjectName("BitBtnApercu");
  BitBtnEDI_TVA = new QPushButton("EDI-T&VA...", this);
  BitBtnEDI_TVA->setObjectName("BitBtnEDI_TVA");
  BitBtnFermer = new QPushButton("&Fermer", this);
  BitBtnFermer->setObjectName("BitBtnFermer");
  auto* bas = new QHBoxLayout;
  bas->addWidget(LabelNouveauDossier);
  bas->addStretch();
  bas->addWidget(BitBtnSelect1erEx);
  bas->addWidget(BitBtnGeneration);
  bas->addWidget(BitBtnApercu);
  bas->addWidget(BitBtnEDI_TVA);
  bas->addWidget(BitBtnFermer);
  principal->addLayout(bas);

  connect(GrilleMembres, &QTableWidget::cellDoubleClicked, this, [this](int Ligne, int) { BasculerLigne(Ligne); });
  connect(MenuSelectTous, &QAction::triggered, this, [this] {
    TPerimetreAUTVA::MarquerPremierExo(true);
    Remplir();
  });
  connect(MenuDeselectTous, &QAction::triggered, this, [this] {
    TPerimetreAUTVA::MarquerPremierExo(false);
    Remplir();
  });
  // A page that cannot be read is told, the window stays.
  connect(BitBtnGeneration, &QPushButton::clicked, this, [this] { tvaqt::Executer([this] { Generer(); }); });
  connect(BitBtnApercu, &QPushButton::clicked, this,
          [this] { tvaqt::Executer([this] { AfficherDeclarationPerimetre(false); }); });
  connect(BitBtnEDI_TVA, &QPushButton::clicked, this, [this] { tvaqt::Executer([this] { EDITVA(); }); });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(mrCancel); });
  resize(700, 420);

  TPrevisualisation& apercu = *FApercu;
  apercu.FctCode = "RTVA";
  // The whole page in view.
  apercu.Moniteur().Preview().ZoomToFit();
  apercu.SetWindowState(Qt::WindowMaximized);
  apercu.Moniteur().SurApresChargementEtat = [](TFormPrev& M) {
    // The page's repeatable boxes take the page's position: "#_SIR01" of the second page is "°002_SIR01".
    TListeComposants& composants = M.ListeImpressionVRE().Elements(M.NumeroEtat()).IVRE->Composants();
    for (int c = 1; c <= composants.NbComposants(); ++c)
      if (auto* champ = dynamic_cast<TCChampDynamique*>(composants.LComposant(c)))
        if (champ->Code().find('#') != std::string::npos)
          champ->SetCode(TPerimetreAUTVA::IndicerCodeRepetable(champ->Code(), M.NumeroEtat() + 1));
  };
  apercu.Moniteur().SurEvaluerDynas = [](TFormPrev&, TCChampDynamique& Champ) {
    TPeriodes periodes{};
    RemplirPeriodesExercices(periodes);
    RemplirChampDynamiqueDossier(Champ, periodes, MonnaieDossier());
  };
  FModificationFDP->Feuille().FermeOp = foValider;
  ApresCreation();
}

// Usable without a window: with Afficher false the members are still loaded, the grid filled and
// the buttons set, so that a caller can go on with Perimetre() or the preview. The two public
// fields are copied first because Charger works on FPerimetre, not on the form.
void TFormPerimetreAUTVA::AfficherFeuille(bool Afficher) {
  FPerimetre.GenerationDeclarationAssujettiUnique = GenerationDeclarationAssujettiUnique;
  FPerimetre.AnneeDeclaration = AnneeDeclaration;
  const bool perimetre = !GenerationDeclarationAssujettiUnique;
  LabelNote->setVisible(!perimetre);
  for (QWidget* w :
       std::initializer_list<QWidget*>{BitBtnSelect1erEx, BitBtnGeneration, BitBtnApercu, BitBtnEDI_TVA, LabelNouveauDossier})
    w->setVisible(perimetre);
  // The columns are hidden, not removed, so the indexes of TColonnePerimetre hold in both modes
  // and Remplir can fill each cell regardless.
  GrilleMembres->setColumnHidden(cpSortie, !perimetre);
  GrilleMembres->setColumnHidden(cp1erEx, !perimetre);
  EnAttente([this] { FPerimetre.Charger(); });
  // Read after Charger, so that the buttons reflect the perimeter just loaded.
  BitBtnEDI_TVA->setEnabled(FPerimetre.DeclarationStockee());
  BitBtnApercu->setEnabled(BitBtnEDI_TVA->isEnabled());
  Remplir();
  if (Afficher) ExecuterModal(*this);
}

void TFormPerimetreAUTVA::Remplir() {
  // Taken before the rows are dropped, since emptying the grid loses the current row.
  const int courante = GrilleMembres->currentRow();
  GrilleMembres->setRowCount(0);
  const std::string tete = CodeDossierEnCours();
  const TColor jaune = TGestionCouleur::StringToColorVR("JAUNE_VR"), bleu = TGestionCouleur::StringToColorVR("BLEU_VR"),
               autre = KELUtilsTheme::ObtenirCouleurFondCellule(ktcAlternatif, clWindow);
  for (const TMembrePerimetreAU& m : FPerimetre.Membres()) {
    // Skipped members make row numbers differ from positions in Membres(), so a row must not be
    // used as an index into that list.
    if (GenerationDeclarationAssujettiUnique && !TPerimetreAUTVA::MembreDeclaration(m, AnneeDeclaration)) continue;
    const int l = GrilleMembres->rowCount();
    GrilleMembres->insertRow(l);
    GrilleMembres->setItem(l, cpCode, Cellule(m.Dossier));
    GrilleMembres->setItem(l, cpRS, Cellule(m.RS));
    GrilleMembres->setItem(l, cpSiren, Cellule(m.Siren));
    GrilleMembres->setItem(l, cpNic, Cellule(m.Nic));
    GrilleMembres->setItem(l, cpSortie, Coche(m.Sortie));
    GrilleMembres->setItem(l, cp1erEx, Coche(m.PremierExo));
    QFont gras = GrilleMembres->font();
    gras.setBold(true);
    GrilleMembres->item(l, cpCode)->setFont(gras);
    // The member's numeric code travels with the row. BasculerLigne reads it back from here, while
    // the visible text is the dossier's own code.
    GrilleMembres->item(l, cpCode)->setData(Qt::UserRole, m.Code);
    // The head's colour wins: a head that is also a new member shows yellow, not blue.
    const QColor fond = CouleurQt(m.Dossier == tete ? jaune : m.NouveauMembre ? bleu : autre);
    for (int c = 0; c < cpNombre; ++c) GrilleMembres->item(l, c)->setBackground(fond);
  }
  // The test also protects std::clamp, whose upper bound would be -1 on an empty grid. With 3 rows
  // left, a former row 5 becomes 2, and -1 (no current row) becomes 0.
  if (GrilleMembres->rowCount() > 0)
    GrilleMembres->setCurrentCell(std::clamp(courante, 0, GrilleMembres->rowCount() - 1), cpCode);
}

// Does nothing in group-return mode, where the mark's column is hidden, nor for row -1, which
// currentRow() gives when no row is current.
void TFormPerimetreAUTVA::BasculerLigne(int Ligne) {
  if (GenerationDeclarationAssujettiUnique || Ligne < 0 || Ligne >= GrilleMembres->rowCount()) return;
  TPerimetreAUTVA::BasculerPremierExo(GrilleMembres->item(Ligne, cpCode)->data(Qt::UserRole).toInt());
  Remplir();
  // Remplir has put the cursor back on the same row; it now moves down one, so repeated presses of
  // the space bar walk the list. On the last of 3 rows, min(3, 2) keeps it at 2.
  GrilleMembres->setCurrentCell(std::min(Ligne + 1, GrilleMembres->rowCount() - 1), cpCode);
}

bool TFormPerimetreAUTVA::eventFilter(QObject* Objet, QEvent* Event) {
  if (Objet == GrilleMembres && Event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(Event)->key() == Qt::Key_Space) {
    BasculerLigne(GrilleMembres->currentRow());
    // The key is consumed, so the table does not also apply its own selection handling to it.
    return true;
  }
  return TFicheMacro::eventFilter(Objet, Event);
}

// An empty text from ControleGeneration means nothing stands in the way. Nothing is stored here:
// the write happens in AfficherDeclarationPerimetre, after the user's yes.
void TFormPerimetreAUTVA::Generer() {
  const std::string refus = FPerimetre.ControleGeneration();
  if (!refus.empty()) {
    KelMessageDlg::Afficher(refus, mtWarning, mbOKSeul);
    return;
  }
  if (KelMessageDlg::Afficher("Voulez-vous mettre à jour les sociétés du périmètre (3310-P-AU) ?", mtConfirmation, mbYesNo, 0,
                              mrNo) != mrYes)
    return;
  AfficherDeclarationPerimetre(true);
}

void TFormPerimetreAUTVA::AfficherDeclarationPerimetre(bool Generation) {
  TPrevisualisation& apercu = *FApercu;
  // The preview object is reused, so the pages and names of the previous preview must go first or
  // they would be shown again.
  apercu.ViderListeEtats();
  apercu.ListeEtats().clear();
  apercu.NomEtats().clear();
  apercu.ETitreEtatGED("3310-P-AU - Déclaration de périmètre");
  // The same list feeds both the preview and GenererDeclaration, which keeps the pages shown in
  // step with the boxes stored.
  const std::vector<TPagePerimetreAU> pages = TPerimetreAUTVA::PagesDeclaration(Generation);
  for (const TPagePerimetreAU& p : pages) apercu.AjouterEtat(p.Nom, p.Entree);
  // Set to null outside a generation, otherwise the window of an earlier generation would stay
  // attached to a stored declaration. The monitor gets a plain pointer; the form keeps ownership.
  apercu.Moniteur().FenetreFDP = Generation ? FModificationFDP.get() : nullptr;
  if (Generation) {
    EnAttente([&pages] { TPerimetreAUTVA::GenererDeclaration(pages); });
    // Reloaded after the write, since the blue marking depends on what the stored declaration
    // holds; Remplir then repaints the rows.
    FPerimetre.Charger();
    BitBtnEDI_TVA->setEnabled(true);
    BitBtnApercu->setEnabled(true);
    Remplir();
  }
  apercu.Previsualiser();
}

void TFormPerimetreAUTVA::EDITVA() {
  // The entry point is a replaceable callable that may be empty, so it is tested before use and
  // the user is told when it is not set.
  if (!TFormAssistantTVA::AfficherFeuilleEDITVA) {
    KelMessageDlg::Afficher("La télédéclaration EDI-TVA n'est pas disponible dans ce programme.", mtWarning, mbOKSeul);
    return;
  }
  TDemandeEDITVA d;
  // The year is the one held by TPerimetreAUTVA, not the form's AnneeDeclaration, which the caller
  // sets.
  d.Annee = TPerimetreAUTVA::AnneeDeclaree;
  d.Mois = 1;
  d.DaaId = -1;
  d.Regime = Trim(DataModuleBDDCommun().EnregDossier().DOS_REG_AU);
  d.Assujetti = static_cast<int32_t>(TTypeTVAAssujetti::ttaUnique);
  d.PerimetreAssujettiUnique = true;
  TFormAssistantTVA::AfficherFeuilleEDITVA(d);
}

}  // namespace kel
