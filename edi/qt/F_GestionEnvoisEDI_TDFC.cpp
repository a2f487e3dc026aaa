// The follow-up of the EDI filings (see F_GestionEnvoisEDI_TDFC.h).
#include "edi/qt/F_GestionEnvoisEDI_TDFC.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QLabel>
#include <QRegularExpressionValidator>
#include <QShowEvent>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "data/KELBdd.h"
#include "data/KELDALOutils.h"
#include "data/U_KELQuery.h"
#include "dossier/LancementProgrammes.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELParametre.h"
#include "foundation/KELSysteme.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELLog.h"
#include "reports/U_KELMail.h"
#include "ui/KELModal.h"
#include "ui/TAttente.h"
#include "ui/U_GestionCouleurs.h"
#include "ui/qt/ChoixDansLignes.h"
#include "ui/qt/DelegueRupture.h"
#include "ui/qt/KELFormes.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/ReglagesDossier.h"
#include "edi/RetoursPortailXML.h"
#include "edi/TraitementCR.h"
#include "foundation/KELFichier.h"
#include "edi/qt/F_ChoixFichiersCR.h"
#include "edi/qt/F_CompteRenduACS_ARS.h"
#include "edi/qt/F_EditionsSuiviEDI.h"
#include "edi/qt/F_SuiviGenerationEDI.h"

namespace kel {

namespace {

// The marks of the level, first-sending and attestation columns: the name a cell's icon stands for (tests and
// accessibility read it) and the icon, drawn here, white on a selected row.
constexpr int RoleIcone = Qt::UserRole + 2;

// Draws one 16 by 16 mark on a transparent ground. An unknown or empty name matches no branch and
// gives a fully transparent picture, not an error.
QPixmap DessinIcone(const std::string& Nom, bool Selection) {
  QPixmap p(16, 16);
  p.fill(Qt::transparent);
  QPainter d(&p);
  d.setRenderHint(QPainter::Antialiasing);
  auto couleur = [Selection](const QColor& c) { return Selection ? QColor(Qt::white) : c; };
  // The accepted and first-sending marks share one tick shape and differ by colour alone, green or
  // blue; on a selected row both turn white.
  if (Nom == "coche" || Nom == "premier") {
    d.setPen(QPen(couleur(Nom == "coche" ? QColor(0, 150, 0) : QColor(0, 70, 200)), 2.5));
    d.drawPolyline(QPolygonF({QPointF(2, 8), QPointF(6, 12), QPointF(14, 3)}));
  } else if (Nom == "avertissement") {
    // The warning triangle does not go through couleur: it keeps its yellow fill and brown outline
    // on a selected row too.
    d.setPen(QPen(QColor(120, 80, 0), 1));
    d.setBrush(QColor(250, 200, 0));
    d.drawPolygon(QPolygonF({QPointF(8, 1), QPointF(15, 14), QPointF(1, 14)}));
    d.drawLine(8, 5, 8, 10);
    d.drawPoint(8, 12);
  } else if (Nom == "suppression") {
    d.setPen(QPen(couleur(QColor(200, 0, 0)), 2.5));
    d.drawLine(3, 3, 13, 13);
    d.drawLine(13, 3, 3, 13);
  } else if (Nom == "sans retour") {
    d.setPen(QPen(couleur(QColor(90, 90, 90)), 1.5));
    d.drawEllipse(QRectF(2, 2, 12, 12));
    d.drawLine(4, 12, 12, 4);
  } else if (Nom == "attente attestation") {
    d.setPen(QPen(couleur(QColor(150, 100, 0)), 1.5));
    d.drawPolygon(QPolygonF({QPointF(3, 2), QPointF(13, 2), QPointF(3, 14), QPointF(13, 14)}));
  } else if (Nom == "attestation recue") {
    d.setPen(QPen(couleur(QColor(0, 90, 160)), 1.5));
    d.drawRect(QRectF(1.5, 3.5, 13, 9));
    d.drawPolyline(QPolygonF({QPointF(1.5, 3.5), QPointF(8, 9), QPointF(14.5, 3.5)}));
  }
  return p;
}

// Holds two drawings under the Normal and Selected modes, so that Qt picks the white one by itself
// when the row is selected and the grid needs no repainting code.
QIcon IconeSuivi(const std::string& Nom) {
  QIcon i;
  i.addPixmap(DessinIcone(Nom, false), QIcon::Normal);
  i.addPixmap(DessinIcone(Nom, true), QIcon::Selected);
  return i;
}

QComboBox* Choix(QWidget* Parent, const char* Nom, const QStringList& Valeurs) {
  auto* c = new QComboBox(Parent);
  c->setObjectName(Nom);
  c->addItems(Valeurs);
  return c;
}

QLineEdit* Saisie(QWidget* Parent, const char* Nom) {
  auto* e = new QLineEdit(Parent);
  e->setObjectName(Nom);
  return e;
}

QPushButton* BoutonListe(QWidget* Parent, const char* Nom, const char* Texte) {
  auto* b = new QPushButton(Texte, Parent);
  b->setObjectName(Nom);
  return b;
}

std::string Texte(const QLineEdit* e) { return e->text().trimmed().toStdString(); }

// 0 stands for "no date": it is returned for an empty field as well as for a text that is not a
// date. A caller that must tell the two apart has to look at the text too, as SortieSaisie does.
TDateTime DateSaisie(const QLineEdit* e) {
  TDateTime d = 0;
  return TryStrToDate(Texte(e), d) ? d : 0;
}

}  // namespace

// A replaceable function shared by all windows of this class. VisualiserClick goes through it, so
// assigning another one changes how the viewer is started without touching the handler.
std::function<void(const std::vector<std::string>&)> TFormGestionEnvoisEDI_TDFC::LancerProgramme =
    [](const std::vector<std::string>& Arguments) { KELExecuter::ExecWin(Arguments, true, true); };
// The same arrangement for MailClick: recipient and body are passed empty, and only the subject
// and the attached file are filled in.
std::function<bool(const std::string&, const std::string&)> TFormGestionEnvoisEDI_TDFC::EnvoyerMail =
    [](const std::string& Sujet, const std::string& Fichier) { return TKELMail::EnvoyerMAPI("", Sujet, "", Fichier); };

TFormGestionEnvoisEDI_TDFC::TFormGestionEnvoisEDI_TDFC(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormGestionEnvoisEDI_TDFC");
  setWindowTitle("Gestion des envois EDI_TDFC");
  EditMillesime = Saisie(this, "EditMillesime");
  EditMillesime->setMaxLength(4);
  // The year takes digits (and the point of the numeric pad) only.
  EditMillesime->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9.]*"), EditMillesime));
  // Starting content only: Preparer clears this list and fills it with the families of the
  // selection being shown.
  ComboFamille = Choix(this, "ComboFamille", {"Tous", "TDFC", "TVA", "Paiement", "Requête", "PART"});
  ComboTypePaiement = Choix(this, "ComboTypePaiement", {"Tous", "CVAE", "IS", "TS", "RCM", "TGAP", "TVVI", "PIM"});
  ComboResultat = Choix(this, "ComboResultat", {"Tous", "Sans compte rendu", "Acceptée", "Acceptée avec anomalie(s)", "Refusée"});
  CheckBoxFiltreDossier = new QCheckBox("Filtre dossier", this);
  CheckBoxFiltreDossier->setObjectName("CheckBoxFiltreDossier");
  EditDossierDebut = Saisie(this, "EditDossierDebut");
  EditDossierFin = Saisie(this, "EditDossierFin");
  ComboFiltreDossierPart = Choix(this, "ComboFiltreDossierPart", {"Dossier en cours", "Tous"});
  ComboFiltreDossierPart->hide();
  LabelFiltreDossierPart = new QLabel(" Filtre dossier ", this);
  LabelFiltreDossierPart->hide();
  LabelTypePaiement = new QLabel("Type de paiement ", this);
  LabelTypePaiement->hide();
  BtnChoixDossierDebut = BoutonListe(this, "BtnChoixDossierDebut", "...");
  BtnChoixDossierFin = BoutonListe(this, "BtnChoixDossierFin", "...");
  connect(BtnChoixDossierDebut, &QPushButton::clicked, this, [this] { ChoisirDossier(true); });
  connect(BtnChoixDossierFin, &QPushButton::clicked, this, [this] { ChoisirDossier(false); });
  ComboCollaborateur = Choix(this, "ComboCollaborateur", {});
  EditDateDebut = Saisie(this, "EditDateDebut");
  EditDateFin = Saisie(this, "EditDateFin");
  // With this mask an untouched field does not read as empty: its text is "//", the separators
  // without the blanks. The check made on leaving a date field allows for that.
  for (QLineEdit* e : {EditDateDebut, EditDateFin}) e->setInputMask("99/99/9999;_");

  Grille = new QTableWidget(0, NbColonnes, this);
  Grille->setObjectName("DBGridEDI");
  Grille->setHorizontalHeaderLabels({"Dossier", "Raison sociale", "Type décl.", "Code Col.", "Dest.", "Pér.", "Envoi",
                                     "Date génération", "Heure", "1er", "ACS", "ARS", "Att.", "EDI", "Mt. Télépaiement",
                                     "Numéro d'origine"});
  Grille->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grille->setSelectionBehavior(QAbstractItemView::SelectRows);
  Grille->setSelectionMode(QAbstractItemView::SingleSelection);
  Grille->verticalHeader()->hide();
  // A row where the dossier changes is marked along its top edge.
  Grille->setItemDelegate(new TDelegueRupture(Grille));
  // The filter sees the grid's resize events, on which the company name column is fitted again.
  Grille->installEventFilter(this);
  connect(Grille, &QTableWidget::cellDoubleClicked, this, [this] { SuiviEnvoiClick(); });

  BtnApercu = BoutonListe(this, "BtnApercu", "&Aperçu...");
  connect(BtnApercu, &QPushButton::clicked, this, [this] { ApercuClick(); });
  BtnVisualiser = BoutonListe(this, "BtnVisualiser", "&Visualiser...");
  BtnSuiviEnvoi = BoutonListe(this, "BtnSuiviEnvoi", "Suivi &envoi...");
  BtnLectureCR = BoutonListe(this, "BtnLectureCR", "Lecture CR...");
  connect(BtnLectureCR, &QPushButton::clicked, this, [this] { LectureCRClick(); });
  BtnSupprimer = BoutonListe(this, "BtnSupprimer", "&Supprimer");
  BtnMail = BoutonListe(this, "BtnMail", "Envoi du fichier d'origine par E&mail...");
  BtnFermer = BoutonListe(this, "BtnFermer", "&Fermer");
  connect(BtnVisualiser, &QPushButton::clicked, this, [this] { VisualiserClick(); });
  connect(BtnSuiviEnvoi, &QPushButton::clicked, this, [this] { SuiviEnvoiClick(); });
  connect(BtnSupprimer, &QPushButton::clicked, this, [this] { SupprimerClick(); });
  connect(BtnMail, &QPushButton::clicked, this, [this] { MailClick(); });
  connect(BtnFermer, &QPushButton::clicked, this, [this] { reject(); });
  // Enter belongs to the filter fields: no button of the window takes it.
  for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(false);
  PopupMenu = new QMenu(Grille);
  PopupMenu->setObjectName("PopupMenu");
  // The menu entries have no action of their own: they click the button. A disabled button ignores
  // the click, so when an empty list disables BtnMail its menu entry has no effect either.
  for (QPushButton* b : {BtnApercu, BtnVisualiser, BtnSuiviEnvoi, BtnLectureCR, BtnSupprimer, BtnMail}) {
    QAction* a = PopupMenu->addAction(b->text());
    connect(a, &QAction::triggered, b, &QPushButton::click);
  }
  Grille->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(Grille, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& Position) { PopupMenu->popup(Grille->viewport()->mapToGlobal(Position)); });

  // Every choice reads the list again; a typed field does when it is left changed or on Enter.
  for (QComboBox* c : {ComboFamille, ComboTypePaiement, ComboResultat, ComboFiltreDossierPart, ComboCollaborateur})
    connect(c, &QComboBox::activated, this, [this] { CreerRequeteEDI_TDFCD(); });
  // ComboFamille is connected twice, and slots run in the order of connection. This one comes
  // second, so the read it makes, with the payment type back on "Tous", is the one that stays on
  // screen.
  connect(ComboFamille, &QComboBox::activated, this, [this] {
    ComboTypePaiement->setCurrentIndex(0);
    ComboTypePaiement->setVisible(ComboFamille->currentText() == "Paiement");
    // isVisibleTo(this) tells whether the list would show with the window, so the label follows it
    // correctly even while the window itself is hidden.
    LabelTypePaiement->setVisible(ComboTypePaiement->isVisibleTo(this));
    CreerRequeteEDI_TDFCD();
  });
  // Enter in the year or a dossier bound reads the list again; leaving a typed field does when its text changed
  // since the field was entered (a date that is not one is said and keeps the focus).
  for (QLineEdit* e : {EditMillesime, EditDossierDebut, EditDossierFin})
    connect(e, &QLineEdit::returnPressed, this, [this, e] {
      // Records the text as already used, so that leaving the field after Enter does not read the
      // list a second time.
      e->setProperty("ValeurEntree", e->text());
      CreerRequeteEDI_TDFCD();
    });
  for (QLineEdit* e : {EditMillesime, EditDossierDebut, EditDossierFin, EditDateDebut, EditDateFin}) e->installEventFilter(this);
  // The toggled signal also fires when the box is set by code, which is why Preparer blocks it.
  connect(CheckBoxFiltreDossier, &QCheckBox::toggled, this, [this](bool Coche) {
    const bool actif = Coche && CheckBoxFiltreDossier->isEnabled();
    EditDossierDebut->setEnabled(actif);
    EditDossierFin->setEnabled(actif);
    BtnChoixDossierDebut->setEnabled(actif);
    BtnChoixDossierFin->setEnabled(actif);
    // Ticking the box only opens the bounds, whose present values change nothing yet. Unticking
    // puts back the widest range, from empty to "ZZZZ", and reads the list again.
    if (Coche) return;
    EditDossierDebut->clear();
    EditDossierFin->setText("ZZZZ");
    CreerRequeteEDI_TDFCD();
  });

  // The filters form a grid of three rows. A label and its field that must stay together are put
  // in a nested horizontal layout, which takes one cell.
  auto* filtres = new QGridLayout;
  filtres->addWidget(new QLabel("Millésime", this), 0, 0);
  filtres->addWidget(EditMillesime, 0, 1);
  filtres->addWidget(ComboFamille, 0, 2);
  {
    auto* paiement = new QHBoxLayout;
    paiement->addWidget(LabelTypePaiement);
    paiement->addWidget(ComboTypePaiement);
    filtres->addLayout(paiement, 0, 3);
    auto* resultat = new QHBoxLayout;
    resultat->addWidget(new QLabel(QString::fromUtf8(" Filtre sur le résultat de la déclaration "), this));
    resultat->addWidget(ComboResultat);
    filtres->addLayout(resultat, 0, 4);
  }
  filtres->addWidget(CheckBoxFiltreDossier, 1, 0);
  {
    auto* debut = new QHBoxLayout;
    LabelDossierDebut = new QLabel(QString::fromUtf8("Début"), this);
    debut->addWidget(LabelDossierDebut);
    debut->addWidget(EditDossierDebut);
    debut->addWidget(BtnChoixDossierDebut);
    filtres->addLayout(debut, 1, 1);
    auto* fin = new QHBoxLayout;
    LabelDossierFin = new QLabel("Fin", this);
    fin->addWidget(LabelDossierFin);
    fin->addWidget(EditDossierFin);
    fin->addWidget(BtnChoixDossierFin);
    filtres->addLayout(fin, 1, 2);
    auto* partenaire = new QHBoxLayout;
    partenaire->addWidget(LabelFiltreDossierPart);
    partenaire->addWidget(ComboFiltreDossierPart);
    filtres->addLayout(partenaire, 1, 3);
  }
  filtres->addWidget(ComboCollaborateur, 1, 4);
  filtres->addWidget(new QLabel("A partir du", this), 2, 0);
  filtres->addWidget(EditDateDebut, 2, 1);
  filtres->addWidget(new QLabel("Jusqu'au", this), 2, 2);
  filtres->addWidget(EditDateFin, 2, 3);
  {
    // The legend of the rows' colours.
    auto* legende = new QHBoxLayout;
    auto* reel = new QLabel(QString::fromUtf8("Envoi réel"), this);
    reel->setObjectName("LabelEnvoiReel");
    reel->setAutoFillBackground(true);
    reel->setStyleSheet("background-color: white;");
    auto* test = new QLabel("Envoi test", this);
    test->setObjectName("LabelEnvoiTest");
    // The same BLEU_VR colour that RemplirGrille gives to the rows of test sendings, so the legend
    // and the list stay in step.
    test->setStyleSheet(QString("background-color: %1;")
                            .arg(CouleurQt(TGestionCouleur::StringToColorVR("BLEU_VR")).name()));
    legende->addWidget(reel);
    legende->addWidget(test);
    filtres->addLayout(legende, 2, 4);
  }
  auto* boutons = new QHBoxLayout;
  for (QPushButton* b : {BtnApercu, BtnVisualiser, BtnSuiviEnvoi, BtnLectureCR, BtnSupprimer, BtnMail}) boutons->addWidget(b);
  boutons->addStretch();
  boutons->addWidget(BtnFermer);
  auto* principal = new QVBoxLayout(this);
  principal->addLayout(filtres);
  principal->addWidget(Grille, 1);
  principal->addLayout(boutons);
  resize(1100, 600);
  CollecterControles();
  ApresCreation();
}

TFormGestionEnvoisEDI_TDFC::~TFormGestionEnvoisEDI_TDFC() = default;

// Preparer comes first because the check for reports needs FSelection and may refresh the list.
// The marker for -INFENT is cleared just before the window is shown, since showEvent is what tests
// it.
void TFormGestionEnvoisEDI_TDFC::AfficherFeuille(TTypeEnvoiEdi TypeEnvoiEDI, bool AvecVerif) {
  FAvecVerif = AvecVerif;
  Preparer(TypeEnvoiEDI);
  if (FAvecVerif) VerifierRapports();
  FINFENTTraite = false;
  ExecuterModal(*this);
}

// Resets the window for one kind of filing. FSelection is set first because the columns, the
// family list, the title and the choice of database below all depend on it. The list is read once,
// near the end, when the filters have their values.
void TFormGestionEnvoisEDI_TDFC::Preparer(TTypeEnvoiEdi TypeEnvoiEDI) {
  FSelection = SelectionEnvoisEDI(TypeEnvoiEDI);
  ComboTypePaiement->hide();
  LabelTypePaiement->hide();
  ComboTypePaiement->setCurrentIndex(0);
  // The family filter of the combined selections: the accounting families, the payroll ones, or DUCS and Mutuelle.
  ComboFamille->clear();
  if (FSelection.Familles == feCompta) ComboFamille->addItems({"Tous", "TDFC", "TVA", "Paiement", QString::fromUtf8("Requête"), "PART"});
  else if (FSelection.Familles == fePaie) ComboFamille->addItems({"Tous", "DUCS", "Mutuelle", "DADSU", "DNA", "DSN"});
  else if (FSelection.Familles == feDucsMutuelle) ComboFamille->addItems({"Tous", "DUCS", "Mutuelle"});
  // With feAucune the list stays empty and hidden, so the family passed to the query is an empty
  // text and not "Tous".
  ComboFamille->setVisible(FSelection.Familles != feAucune);
  ComboFamille->setCurrentIndex(0);
  Grille->setColumnHidden(colTypeDecl, !FSelection.TypeDeclVisible);
  Grille->setColumnHidden(colPremier, !FSelection.PremierVisible);
  Grille->setColumnHidden(colAttestation, FSelection.Paie);
  Grille->setColumnHidden(colPeriode, !FSelection.Paie);
  Grille->horizontalHeaderItem(colDest)->setText(FSelection.Paie ? "Destinataire" : "Dest.");
  Grille->setColumnWidth(colDest, FSelection.Paie ? 130 : 30);
  BtnVisualiser->setToolTip(FSelection.Paie ? "Visualiser le fichier..." : "Visualiser le fichier ...");
  Grille->setColumnWidth(colTypeDecl, FSelection.Paie ? 100 : Grille->columnWidth(colTypeDecl));
  // Must follow the hiding and sizing above: the name column gets what the visible columns leave.
  AjusterColonnes();
  setWindowTitle(QString::fromStdString(TitreGestionEnvoisEDI(FSelection, CodeCabinetEnCours(), RaisonSocialeCabinet())));

  const bool dossier = DossierOuvert();
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      // The year and the collaborators come from the log the list reads (the payroll one for payroll filings).
      FSelection.Paie ? "DB_C_PAIE" : "DB_C_COMPTA", RequeteMillesimeEnvoisEDI(FSelection.Lettre, CodeCabinetEnCours(), dossier ? CodeDossierEnCours() : ""));
  int a = 0, m = 0, j = 0;
  DecodeDate(Now(), a, m, j);
  // An empty log has no maximum at all.
  const int32_t max = q->Eof() || q->FieldByName("MAX_GET_MILLESIME").IsNull() ? 0 : q->FieldByName("MAX_GET_MILLESIME").AsInteger();
  q.reset();
  // The year proposed is the latest one in the log, or the current year when the log has none for
  // this selection.
  EditMillesime->setText(QString::number(max > 0 ? max : a));
  TDateTime debut = 0;
  // Going back one year fails only on 29 February: from 29/02/2024 the date 29/02/2023 does not
  // exist, so the start becomes 28/02/2023.
  if (!TryEncodeDate(a - 1, m, j, debut)) {
    debut = EncodeDate(a - 1, m, 28);
    j = 28;
  }
  EditDateFin->setText(QString::fromStdString(DateToStr(EncodeDate(a, m, j))));
  EditDateDebut->setText(QString::fromStdString(DateToStr(debut)));

  // In partner mode one list, current dossier or all, replaces the tick box and the two bounds,
  // and the dossier column is hidden. Both sets of controls exist throughout; only their
  // visibility changes here.
  const bool partenaire = FAppliPart;
  ComboFiltreDossierPart->setVisible(partenaire);
  LabelFiltreDossierPart->setVisible(partenaire);
  CheckBoxFiltreDossier->setVisible(!partenaire);
  EditDossierDebut->setVisible(!partenaire);
  EditDossierFin->setVisible(!partenaire);
  LabelDossierDebut->setVisible(!partenaire);
  LabelDossierFin->setVisible(!partenaire);
  BtnChoixDossierDebut->setVisible(!partenaire);
  BtnChoixDossierFin->setVisible(!partenaire);
  Grille->setColumnHidden(colDossier, partenaire);
  if (partenaire) ComboFiltreDossierPart->setCurrentIndex(0);
  const bool avecDossier = !partenaire && dossier;
  // Only a collaborator who may see the list of dossiers chooses among them.
  const bool listeDossiers = Droit ? Droit("TOUV", std::string()) : AutoriserVoirListeDossiers();
  {
    // Without the blocker, unticking the box would clear the bounds and read the list while the
    // filters are still half set. The price is that the bounds have to be enabled by hand further
    // down.
    const QSignalBlocker b(CheckBoxFiltreDossier);
    CheckBoxFiltreDossier->setChecked(avecDossier);
  }
  CheckBoxFiltreDossier->setEnabled(listeDossiers);
  ComboFiltreDossierPart->setEnabled(listeDossiers);
  // With a dossier open, both bounds take its code and the list opens on that dossier alone.
  // Otherwise they run from empty to "ZZZZ".
  EditDossierDebut->setText(avecDossier ? QString::fromStdString(CodeDossierEnCours()) : QString());
  EditDossierFin->setText(avecDossier ? QString::fromStdString(CodeDossierEnCours()) : QString("ZZZZ"));
  // Two conditions: the filter is ticked and the collaborator may see the list of dossiers.
  // Without that right the bounds stay locked on the open dossier.
  EditDossierDebut->setEnabled(avecDossier && listeDossiers);
  EditDossierFin->setEnabled(avecDossier && listeDossiers);
  BtnChoixDossierDebut->setEnabled(avecDossier && listeDossiers);
  BtnChoixDossierFin->setEnabled(avecDossier && listeDossiers);
  // The values just set count as already read. Otherwise, leaving a field the user has not touched
  // could look like a change and read the list again.
  for (QLineEdit* e : {EditMillesime, EditDossierDebut, EditDossierFin, EditDateDebut, EditDateFin})
    e->setProperty("ValeurEntree", e->text());
  FSaisieRefusee = nullptr;
  RemplirCollaborateurs();
  // Drops the rows of the previous selection, so that the read below does not try to find the old
  // current filing among the new ones.
  FEnvois.clear();
  CreerRequeteEDI_TDFCD();
  EditMillesime->setFocus();
}

// Choosing the start sets both bounds, which narrows the list to that one dossier. Choosing the
// end changes the upper bound alone, so a range is picked start first, then end.
void TFormGestionEnvoisEDI_TDFC::ChoisirDossier(bool Debut) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_C_COMMUN", "SELECT DOS_CODE, DOS_RS FROM DOSSIER WHERE (CAB_CODE = " +
                         KELValSQLJet::Instance().Texte(CodeCabinetEnCours()) + ") ORDER BY DOS_CODE");
  q->FieldByName("DOS_CODE").SetDisplayLabel("Code");
  q->FieldByName("DOS_RS").SetDisplayLabel("Raison sociale");
  // When nothing is chosen the filters and the list are left as they are. After a choice, the
  // query's current record is the one chosen, and its code is read from it below.
  if (!ChoisirDansLignes(*q, "Choix du code dossier", "Code", "DOS_CODE")) return;
  const QString code = QString::fromStdString(q->FieldByName("DOS_CODE").AsString());
  if (Debut) EditDossierDebut->setText(code);
  EditDossierFin->setText(code);
  CreerRequeteEDI_TDFCD();
}

void TFormGestionEnvoisEDI_TDFC::RemplirCollaborateurs() {
  ComboCollaborateur->clear();
  std::vector<std::string> codes;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      FSelection.Paie ? "DB_C_PAIE" : "DB_C_COMPTA", "SELECT DISTINCT GET_COL_CODE FROM GEN_EDI_TDFC WHERE (GET_COL_CODE IS NOT NULL) AND "
                     "(GET_COL_CODE <> \"\") ORDER BY GET_COL_CODE");
  for (; !q->Eof(); q->Next())
    if (!Trim(q->FieldByName("GET_COL_CODE").AsString()).empty()) codes.push_back(q->FieldByName("GET_COL_CODE").AsString());
  // The first query is released before the loop below opens another one for each collaborator.
  q.reset();
  // With one collaborator only there is nothing to choose.
  ComboCollaborateur->setEnabled(codes.size() != 1);
  // The list is then left empty and disabled, its index is -1, and the query gets no collaborator
  // filter. With no code at all it stays enabled and offers "Tous les collaborateurs" alone.
  if (codes.size() == 1) return;
  ComboCollaborateur->addItem("Tous les collaborateurs");
  for (const std::string& c : codes) {
    std::unique_ptr<TKELQuery> n = KELBdd::CreerRequete(
        "DB_C_COMMUN", "SELECT COL_LIB FROM COLLABORATEUR WHERE COL_CODE = " + KELValSQLJet::Instance().Texte(c));
    // The entry is the code, a blank, then the name. CreerRequeteEDI_TDFCD takes the code back by
    // cutting at the first blank, so this layout must not change on one side only. A collaborator
    // without a record shows the code alone.
    ComboCollaborateur->addItem(QString::fromStdString(c + " " + (n->Eof() ? std::string() : n->FieldByName("COL_LIB").AsString())));
  }
  ComboCollaborateur->setCurrentIndex(0);
}

// The single way the list is refreshed: it gathers the filters from the controls, replaces
// FEnvois, works out the breaks between dossiers and refills the grid, keeping the current filing
// if it is still there.
void TFormGestionEnvoisEDI_TDFC::CreerRequeteEDI_TDFCD() {
  int32_t annee = 0;
  // A year that is not a whole number, such as an empty field or "20.5", leaves the present list
  // in place without a message.
  if (!TryStrToInt(Texte(EditMillesime), annee)) return;
  TFiltresEnvoisEDI f;
  f.Lettre = FSelection.Lettre;
  f.Famille = ComboFamille->currentText().toStdString();
  f.TypePaiement = ComboTypePaiement->currentText().toStdString();
  f.Resultat = ComboResultat->currentText().toStdString();
  f.CodeCabinet = CodeCabinetEnCours();
  f.Millesime = annee;
  f.Debut = DateSaisie(EditDateDebut);
  f.Fin = DateSaisie(EditDateFin);
  f.Partenaire = FAppliPart;
  f.FiltreDossier = CheckBoxFiltreDossier->isChecked();
  f.DossierDebut = Texte(EditDossierDebut);
  f.DossierFin = Texte(EditDossierFin);
  f.DossierEnCoursSeul = ComboFiltreDossierPart->currentIndex() == 0;
  f.DossierEnCours = DossierOuvert() ? CodeDossierEnCours() : std::string();
  // Index 0 is "Tous les collaborateurs" and -1 an empty list: neither sets a filter. "AB Nom"
  // gives "AB".
  if (ComboCollaborateur->currentIndex() > 0) {
    const std::string c = ComboCollaborateur->currentText().toStdString();
    f.Collaborateur = c.substr(0, c.find(' '));
  }
  // The code of the current filing must be taken before FEnvois is replaced, because the row
  // number means nothing in the new list.
  const int courant = Courant();
  const int32_t code = courant >= 0 ? FEnvois[courant].GET_CODE : 0;
  FEnvois = LireEnvoisEDI(FSelection.Paie ? "DB_C_PAIE" : "DB_C_COMPTA", f, FSLListeDossierEDI, Droit, FSelection.Paie);
  // The breaks between dossiers, walked in the wait window.
  FRuptures.clear();
  TAttente attente("AttenteRupturesEDI");
  attente.SetValeurMax(static_cast<int>(FEnvois.size()));
  // Notes the GET_CODE of a row whose dossier differs from the row above. For dossiers A, A, B,
  // the code of the third row is kept; the first row is not a break.
  attente.SurTraitement = [this](TAttente* Sender) {
    for (size_t i = 0; i < FEnvois.size(); ++i) {
      if (i > 0 && FEnvois[i].DOS_CODE != FEnvois[i - 1].DOS_CODE) FRuptures.push_back(FEnvois[i].GET_CODE);
      if (Sender) Sender->SetPosition(static_cast<int>(i + 1));
    }
  };
  try {
    attente.Executer();
  } catch (const EAbort&) {
    // Said by the wait window; the rows are listed without their breaks.
  }
  RemplirGrille(code);
}

void TFormGestionEnvoisEDI_TDFC::RemplirGrille(int32_t CodeCourant) {
  // Going through zero rows discards the old cells, with their icons, colours and break marks,
  // before the new ones are created.
  Grille->setRowCount(0);
  Grille->setRowCount(static_cast<int>(FEnvois.size()));
  const QColor bleu = CouleurQt(TGestionCouleur::StringToColorVR("BLEU_VR"));
  // Stays 0 when the former filing is no longer in the list, after a deletion or a tighter filter,
  // so the first row is then selected.
  int cible = 0;
  for (size_t r = 0; r < FEnvois.size(); ++r) {
    const TEnvoiEDI& e = FEnvois[r];
    if (e.GET_CODE == CodeCourant) cible = static_cast<int>(r);
    const bool rupture = std::find(FRuptures.begin(), FRuptures.end(), e.GET_CODE) != FRuptures.end();
    auto signe = [](const std::string& Niveau) -> std::string {
      if (Niveau == "A") return "coche";
      if (Niveau == "P") return "avertissement";
      if (Niveau == "T") return "suppression";
      return std::string();
    };
    std::string attestation;
    if (!Trim(e.GET_ATTESTATION_OG).empty())
      attestation = e.GET_ATTESTATION_OG.find("#ATTENTE_ATTESTATION_OG") != std::string::npos ? "attente attestation"
                                                                                            : "attestation recue";
    // The order must follow the column constants and the headings given in the constructor. The
    // four empty texts belong to the columns that show an icon instead. For type "S" the last
    // column shows GET_NUM_DECL in place of GET_NUM.
    const std::string textes[NbColonnes] = {
        e.DOS_CODE, e.DOS_RS, e.GET_TYPE_DECL_NOM, e.GET_COL_CODE, e.GET_DEST,
        PeriodeEnvoiEDI(e.GET_TYPE_EDI, e.GET_ROF, e.GET_DADS), e.GET_TYPE_ENVOI_NOM,
        e.GET_DATE != 0 ? DateToStr(e.GET_DATE) : std::string(), e.GET_HEURE_FORMATE, "", "", "", "",
        e.TYPE_DECL, KELFormater::Nombre(e.GET_MTT_TELEREGLER, ktcMonnetaire),
        e.GET_TYPE_EDI == "S" ? e.GET_NUM_DECL : e.GET_NUM};
    // Four names for the adjacent columns from colPremier to colAttestation, reached below by c -
    // colPremier. Level "R" has its own mark in the ARS column only; in the ACS one it leaves the
    // cell empty.
    const std::string icones[] = {e.GET_PREM_ENVOI ? "premier" : "", signe(e.GET_NIVEAU_ACS),
                                  e.GET_NIVEAU_ACC == "R" ? std::string("sans retour") : signe(e.GET_NIVEAU_ACC),
                                  attestation};
    for (int c = 0; c < NbColonnes; ++c) {
      auto* item = new QTableWidgetItem(QString::fromStdString(textes[c]));
      if (c >= colPremier && c <= colAttestation && !icones[c - colPremier].empty()) {
        item->setIcon(IconeSuivi(icones[c - colPremier]));
        item->setData(RoleIcone, QString::fromStdString(icones[c - colPremier]));
      }
      if (c == colDate || c == colHeure) item->setTextAlignment(Qt::AlignCenter);
      if (c == colMontant) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      if (e.GET_TYPE_ENVOI == "T") item->setBackground(bleu);
      // Set on each cell of the row, since the delegate paints cell by cell and the line has to
      // run across the full width.
      item->setData(RoleRupture, rupture);
      Grille->setItem(static_cast<int>(r), c, item);
    }
  }
  if (!FEnvois.empty()) Grille->selectRow(cible);
  // An empty list leaves no file to send; the other buttons stay enabled and their handlers deal
  // with the empty case.
  BtnMail->setEnabled(!FEnvois.empty());
}

// Watches without consuming: after its own work it hands the event to the base class, so the grid
// and the fields behave as usual.
bool TFormGestionEnvoisEDI_TDFC::eventFilter(QObject* Objet, QEvent* Evenement) {
  if (Objet == Grille && Evenement->type() == QEvent::Resize) AjusterColonnes();
  auto* saisie = qobject_cast<QLineEdit*>(Objet);
  const bool filtre = saisie && (saisie == EditMillesime || saisie == EditDossierDebut || saisie == EditDossierFin ||
                                 saisie == EditDateDebut || saisie == EditDateFin);
  if (filtre && (Evenement->type() == QEvent::FocusIn || Evenement->type() == QEvent::FocusOut)) {
    // A message box or a menu taking the focus for a while is no entering or leaving of the field.
    const Qt::FocusReason raison = static_cast<QFocusEvent*>(Evenement)->reason();
    if (raison != Qt::ActiveWindowFocusReason && raison != Qt::PopupFocusReason) {
      // Leaving compares the field with the text noted on entering and may read the list again;
      // entering notes the text that the next exit will be compared with.
      if (Evenement->type() == QEvent::FocusOut) SortieSaisie(saisie);
      // Sent back after a refused date, the field keeps the text it had when first entered.
      else if (saisie == FSaisieRefusee) FSaisieRefusee = nullptr;
      else saisie->setProperty("ValeurEntree", saisie->text());
    }
  }
  return TFicheBDD::eventFilter(Objet, Evenement);
}

void TFormGestionEnvoisEDI_TDFC::SortieSaisie(QLineEdit* Saisie) {
  // The text is as it was on entering, or as it was when Enter was pressed, so there is nothing to
  // read again.
  if (Saisie->text() == Saisie->property("ValeurEntree").toString()) return;
  // An empty date, read as "//" because of the input mask, is accepted and means no bound was
  // typed. Only a text that fails to convert is refused.
  if ((Saisie == EditDateDebut || Saisie == EditDateFin) && !Texte(Saisie).empty() && Texte(Saisie) != "//" &&
      DateSaisie(Saisie) == 0) {
    AfficherMessage("La date indiquée est incorrecte !", mtWarning, mbOKSeul);
    // Back in the field after the focus has settled where the user sent it.
    FSaisieRefusee = Saisie;
    // The call is queued because this code runs inside the focus change: setting the focus
    // directly would be overtaken by the move in progress. The field is also the context object,
    // so the call is dropped if the field no longer exists.
    QMetaObject::invokeMethod(Saisie, [Saisie] { Saisie->setFocus(Qt::OtherFocusReason); }, Qt::QueuedConnection);
    // ValeurEntree is left alone, so the refused date still counts as a change and is checked
    // again at the next exit.
    return;
  }
  Saisie->setProperty("ValeurEntree", Saisie->text());
  CreerRequeteEDI_TDFCD();
}

void TFormGestionEnvoisEDI_TDFC::AjusterColonnes() {
  // The name takes what the other columns leave, the margins aside, and keeps a readable width.
  int autres = 0;
  for (int c = 0; c < NbColonnes; ++c)
    if (c != colRaisonSociale && !Grille->isColumnHidden(c)) autres += Grille->columnWidth(c);
  // With a grid 1000 wide and the other visible columns taking 700, the name gets 236. With 800
  // taken, 136 would be left, so it gets 159 and the grid scrolls sideways.
  const int reste = Grille->width() - autres - 64;
  Grille->setColumnWidth(colRaisonSociale, reste >= 160 ? reste : 159);
}

// Gives -1 only for an empty list. When rows exist but none is current, it falls back on row 0, so
// a handler that has ruled out the empty list can index FEnvois with the result.
int TFormGestionEnvoisEDI_TDFC::Courant() const {
  if (FEnvois.empty()) return -1;
  const int r = Grille->currentRow();
  return r >= 0 && static_cast<size_t>(r) < FEnvois.size() ? r : 0;
}

// An empty result means stop: either there is no row, which passes in silence, or the file was not
// found and the reason has already been shown. Callers therefore return without a message of their
// own.
std::string TFormGestionEnvoisEDI_TDFC::FichierCourant() {
  const int r = Courant();
  if (r < 0) return std::string();
  std::string erreur;
  const std::string fichier = FichierEnvoiEDI(FEnvois[r].GET_FICHIER, SousDossiersListeEnvoisEDI(), erreur);
  if (fichier.empty()) AfficherMessage(erreur, mtInformation, mbOKSeul);
  return fichier;
}

void TFormGestionEnvoisEDI_TDFC::PreparerEdition(TFormEditionGestionEnvoisEDI_TDFC& Edition) const {
  // The print reads the window's own vector, not a copy, so FEnvois must not be read again while
  // the preview is open. ApercuClick keeps to this by showing it modally.
  Edition.FDataSetGEN = &FEnvois;
  Edition.FNomTitre = FSelection.Lettre == "*"   ? std::string("Gestion des envois EDI")
                      : FSelection.Lettre == "P" ? std::string("Gestion des envois EDI-Paiement")
                                                 : "Gestion des envois EDI " + FSelection.TypeEDI;
  Edition.FMillesime = "Millésime " + Texte(EditMillesime);
  Edition.FDebut = "à partir du " + Texte(EditDateDebut);
  Edition.FFin = "jusqu'au " + Texte(EditDateFin);
}

void TFormGestionEnvoisEDI_TDFC::ApercuClick() {
  if (FEnvois.empty()) {
    AfficherMessage("Aucune déclaration à éditer !", mtInformation, mbOKSeul);
    return;
  }
  // The variant follows the running application, not the selection on screen. The print form lasts
  // until the end of this method, after the modal preview has closed.
  std::unique_ptr<TFormEditionGestionEnvoisEDI_TDFC> edition;
  if (AppliEnCours().count(aPaie) > 0) edition = std::make_unique<TFormEditionGestionEnvoisEDI_TDFCPaie>(this);
  else edition = std::make_unique<TFormEditionGestionEnvoisEDI_TDFC>(this);
  PreparerEdition(*edition);
  edition->PrevisualiserModal();
  if (!FEnvois.empty()) Grille->selectRow(0);
}

void TFormGestionEnvoisEDI_TDFC::VisualiserClick() {
  const int r = Courant();
  if (r < 0) return;
  // The file is looked for before the type is tested, so for a type that cannot be viewed a
  // missing file is reported first.
  const std::string fichier = FichierCourant();
  if (fichier.empty()) return;
  const std::string& type = FEnvois[r].GET_TYPE_EDI;
  if (type == "D" || type == "U" || type == "S") {
    AfficherMessage("Impossible de visualiser les fichiers DADSU, DNA, N4DS et DSN.", mtInformation, mbOKSeul);
    return;
  }
  std::vector<std::string> arguments = {dal::Joindre(ParametrageCommun().RepProgramme, "MRVLectureEDI.exe"),
                                        "/NOM_FICHIER=" + fichier, "/APPLI=COMPTA", "/CABINET=" + CodeCabinetEnCours()};
  // The connection depends on the dossier of the filing shown, which may not be the open one; an
  // empty setting adds no argument.
  const std::string connexion = ParametreConnexionLancement(FEnvois[r].DOS_CODE);
  if (!connexion.empty()) arguments.push_back(connexion);
  LancerProgramme(arguments);
}

void TFormGestionEnvoisEDI_TDFC::OuvrirSuivi(size_t Index) {
  // Created at the first use and kept for the next ones. The rows and the type are given again
  // each time, because the selection may have changed since.
  if (!FSuivi) FSuivi = std::make_unique<TFormSuiviGenerationEDI>(this);
  FSuivi->FDataSetGEN = &FEnvois;
  FSuivi->FTypeEDI = FSelection.Lettre;
  FSuivi->AfficherFeuille(Index);
}

void TFormGestionEnvoisEDI_TDFC::SuiviEnvoiClick() {
  if (FEnvois.empty()) {
    AfficherMessage("Aucun enregistrement à afficher !", mtInformation, mbOKSeul);
    return;
  }
  OuvrirSuivi(static_cast<size_t>(Courant()));
}

// Deletes the row from the log of the current selection; the filing's file is not touched here.
// The empty list is ruled out first, so Courant() below gives a valid index.
void TFormGestionEnvoisEDI_TDFC::SupprimerClick() {
  if (FEnvois.empty()) {
    AfficherMessage("Aucun enregistrement à supprimer !", mtInformation, mbOKSeul);
    return;
  }
  if (AfficherMessage("Êtes-vous sûr de vouloir supprimer l'enregistrement ?", mtConfirmation, mbYesNo) != mrYes) return;
  const std::string alias = FSelection.Paie ? "DB_C_PAIE" : "DB_C_COMPTA";
  KELLog::Ecrire("SupprimerEnreg", alias);
  KELBdd::ExecuterSQL(alias, Format("DELETE FROM GEN_EDI_TDFC WHERE GET_CODE = %d", FEnvois[Courant()].GET_CODE));
  // The deleted code is not found in the new list, so the selection goes back to the first row.
  CreerRequeteEDI_TDFCD();
}

void TFormGestionEnvoisEDI_TDFC::MailClick() {
  const int r = Courant();
  if (r < 0) return;
  const std::string fichier = FichierCourant();
  if (fichier.empty()) return;
  EnvoyerMail("Dossier " + FEnvois[r].DOS_CODE + " : Suivi télé-déclaratif", fichier);
}

bool TFormGestionEnvoisEDI_TDFC::AutoriseLectureCR(std::string& Fonction) const {
  // Set before the right is tested, because LectureCRClick names the function in its refusal
  // message.
  Fonction = AppliEnCours().count(aPaie) > 0 ? "PICR" : "CICR";
  // When a Droit function has been supplied, its answer replaces the application's own check; it
  // also receives the open dossier, or an empty code if there is none.
  return Droit ? Droit(Fonction, DossierOuvert() ? CodeDossierEnCours() : std::string()) : AutoriserFonction(Fonction);
}

void TFormGestionEnvoisEDI_TDFC::LectureCRClick() {
  std::string fonction;
  if (!AutoriseLectureCR(fonction)) {
    AfficherMessage(Format("Vous n'avez pas la fonction \"%s\" pour effectuer la lecture de CR !", fonction), mtWarning,
                    mbOKSeul);
    return;
  }
  const bool portail = CabinetAvecPortailEDI();
  TAttente attente("AttenteLectureCR");
  attente.SetTitre("Lecture du compte-rendu du fichier");
  attente.SetTexte(portail ? "Récupération des compte-rendus à traiter..."
                           : "Récupération de la liste des compte-rendus à traiter...");
  // The reading runs inside the wait window, from Executer below. The list is refreshed only after
  // that, in one go, whatever the number of reports handled.
  attente.SurTraitement = [this, portail](TAttente*) { LireRapports(portail); };
  try {
    attente.Executer();
  } catch (const EAbort&) {
    // The wait window said what failed; the list is read again all the same.
  }
  CreerRequeteEDI_TDFCD();
}

// Two sources: the portal, whose own window does the work, or files the user picks in the
// cabinet's reception folder. LectureCRClick has checked the right before coming here.
void TFormGestionEnvoisEDI_TDFC::LireRapports(bool Portail) {
  if (Portail) {
    TFormLectureCRWSJDC lecture(this);
    // The names are passed on only if they were set, so that empty ones do not overwrite the
    // values the reading window has of its own.
    if (!FNomEd.empty()) lecture.FNomEditeur = FNomEd;
    if (!FNomLog.empty()) lecture.FNomLogiciel = FNomLog;
    lecture.AfficherFeuille();
  } else {
    const bool paie = AppliEnCours().count(aPaie) > 0;
    TChoixFichierListeCheck choix;
    choix.CheminRecherche = KELBdd::RecupererValeurChampStr("DB_C_COMMUN", "CABINET", "CAB_CODE", CodeCabinetEnCours(),
                                                            "CAB_ENVOIMAIL_RECEP");
    choix.TitreFenetre = "Choix des fichiers compte-rendu à incorporer";
    choix.TexteBoutonValider = "Lecture";
    choix.FiltreFichier = "*.*";
    choix.MultiSelection = true;
    // The two applications leave out opposite kinds: payroll reads XML answers and so hides .edi
    // and .pgn, while accounting hides .xml. Both hide .clu, the ending VerifierRapports counts as
    // already read.
    choix.ExclusionFichier = std::string("*.bat;*.dll;*.ini;*.sys;*.clu") + (paie ? ";*.edi;*.pgn" : ";*.xml");
    // If the choice is cancelled nothing is handled, and the caller still refreshes the list.
    if (choix.Executer()) {
      TStringList fichiers;
      for (const std::string& f : choix.ListeFichiers()) fichiers.push_back(f);
      // The payroll portal answers as XML documents; the accounting recipients as EDIFACT reports.
      if (paie) AppliquerAccusesXMLPaie(choix.CheminRecherche, fichiers, {}, false, AfficherCompteRenduACS_ARS);
      else TraiterFichiersCR(choix.CheminRecherche, fichiers, {}, false, AfficherCompteRenduACS_ARS);
    }
  }
}

// The check made on opening. Unlike the button, it says nothing when the collaborator lacks the
// right: the window simply opens.
void TFormGestionEnvoisEDI_TDFC::VerifierRapports() {
  std::string fonction;
  if (!AutoriseLectureCR(fonction)) return;
  // With a portal the reports are fetched at once, without a question, and the list is read again
  // because levels may have changed.
  if (CabinetAvecPortailEDI()) {
    TFormLectureCRWSJDC lecture(this);
    if (!FNomEd.empty()) lecture.FNomEditeur = FNomEd;
    if (!FNomLog.empty()) lecture.FNomLogiciel = FNomLog;
    const std::string& l = FSelection.Lettre;
    lecture.FUtilJDCDosCompta = l == "F" || l == "P" || l == "R" || l == "T";
    lecture.AfficherFeuille();
    CreerRequeteEDI_TDFCD();
    return;
  }
  const std::string reception = KELBdd::RecupererValeurChampStr("DB_C_COMMUN", "CABINET", "CAB_CODE",
                                                                CodeCabinetEnCours(), "CAB_ENVOIMAIL_RECEP");
  // Without a reception folder there is nowhere to look, and no question is asked.
  if (Trim(reception).empty()) return;
  TStringList fichiers;
  KELFichier::Chercher(reception, "*", fichiers);
  // A file counts as waiting unless its name ends in .CLU, in capitals or not: "retour.clu" is
  // skipped and "retour.edi" triggers the question. One such file is enough.
  const bool nonLus = std::any_of(fichiers.begin(), fichiers.end(),
                                  [](const std::string& f) { return !UpperCase(f).ends_with(".CLU"); });
  if (nonLus && AfficherMessage("Des fichiers compte-rendu n'ont pas été traités !\rSouhaitez-vous le faire maintenant ?",
                                mtConfirmation, mbYesNo) == mrYes)
    LectureCRClick();
}

void TFormGestionEnvoisEDI_TDFC::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  // A program started for one filing opens its follow-up, once per showing.
  if (FINFENTTraite || !KELParametre::Existe("-INFENT")) return;
  // Set before the follow-up opens, so that another show event arriving meanwhile does not open it
  // again. AfficherFeuille clears it for the next showing.
  FINFENTTraite = true;
  const std::string numero = KELParametre::Lire("-INFENT");
  // The search covers the rows now listed, so the filing must pass the default filters set by
  // Preparer. The first match is selected and opened; without one the window just stays on its
  // list.
  for (size_t i = 0; i < FEnvois.size(); ++i)
    if (FEnvois[i].GET_NUM == numero) {
      Grille->selectRow(static_cast<int>(i));
      OuvrirSuivi(i);
      return;
    }
}

}  // namespace kel
