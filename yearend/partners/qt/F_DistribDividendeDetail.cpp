// The dividend distribution window (see F_DistribDividendeDetail.h).
#include "yearend/partners/qt/F_DistribDividendeDetail.h"

#include <QDate>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QStyledItemDelegate>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "ui/qt/EditMonnaie.h"
#include "ui/qt/ExecuterActionFenetre.h"
#include "yearend/partners/qt/F_EditionDividende.h"
#include "ui/qt/editeur/EditeurRTFEtendu.h"
#include "yearend/partners/CalculDividende2777.h"
#include "yearend/partners/EDIPaiement2777.h"
#include "yearend/framework/UtilsORI.h"
#include "edi/qt/F_EDIPAYE.h"
#include "data/U_KELTable.h"
#include "dossier/ConnexionCollaborateur.h"
#include "dossier/context/ContexteDossier.h"
#include "reports/ChampDynamiqueDossier.h"
#include "reports/LiaisonExcel.h"
#include "reports/U_Composants.h"
#include "reports/ui/U_FormPrev.h"
#include "reports/ui/U_Previsualisation.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/context/AdressePlateformeWeb.h"
#include "booklet/qt/U_FormModifEtatDetail.h"
#include "reports/ui/U_FenetreModification.h"
#include "ui/TAttente.h"
#include "yearend/partners/qt/F_Associe.h"
#include "yearend/partners/qt/F_SelectionAssocies.h"
#include "yearend/partners/qt/OutilsAssociesQt.h"
#include "reports/RemplacerDieseEtats.h"

namespace kel {

namespace {

// Columns of DIVIDENDE, in the same order as EditsSociete and the labels of PanelRetenue. Preparer
// reads and SortieMontantSociete writes by this index, so moving one entry alone would store an
// amount under another label's column.
const char* const ChampsSociete[] = {"DIV_ASSIETTE_IS", "DIV_NONCOMPRIS_IS", "DIV_IS_DU", "DIV_COMPRIS_IS"};

// Background of a whole line as soon as one of its three amounts is forced to zero, and of the
// matching legend label.
const QColor CouleurForceDiv(204, 255, 204);
// Background of the name cell alone, for a line that carries a UsuCode.
const QColor CouleurUsufruitierDiv(203, 225, 252);
const QColor CouleurSSI(255, 118, 36);
// Text colour that takes the place of CouleurSSI on a name when the line's SSI calculation is in
// error.
const QColor CouleurErreurSSI(254, 49, 44);

// Formats dates, numbers and texts as SQL literals. EcrireChamp and the line update paste their
// values into the statement, so a value has to pass through here first.
const KELValSQL& LitDiv() { return KELValSQLJet::Instance(); }

// Accepts only a complete, real date: 31/02/2020 or a partly typed mask gives false. Date is then
// not to be used, since the encoding is skipped when the text does not parse.
bool LireDateTexteDiv(const QString& Texte, TDateTime& Date) {
  const QDate d = QDate::fromString(Texte, "dd/MM/yyyy");
  return d.isValid() && TryEncodeDate(d.year(), d.month(), d.day(), Date);
}

// A masked date's text, empty when nothing is typed.
std::string TexteDateDiv(const QLineEdit* E) {
  // An untouched mask still returns its slashes, so they are removed before the test for
  // emptiness. A partly typed date is returned as it stands, which lets the callers refuse it as
  // invalid instead of taking it for a blank.
  std::string t = E->text().toStdString();
  return Trim(StringReplace(t, "/", "", rfReplaceAll)).empty() ? std::string() : t;
}

QString Montant2(Currency M) { return QString::fromStdString(KELFormater::Nombre(M, ktcMonnetaire)); }

// Lenient reading: an empty or unreadable text gives 0, which the callers treat as "no figure
// entered". Spaces are dropped and a point becomes a comma, so "1 234.5" is parsed as "1234,5".
double Nombre(const QString& T) {
  std::string s = Trim(T.toStdString());
  std::replace(s.begin(), s.end(), '.', ',');
  s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
  Currency c;
  return !s.empty() && TryStrToCurr(s, c) ? c.EnDouble() : 0;
}

// Up to 15 significant digits with no trailing zeros: 17.2 gives "17,2" and 1000 gives "1000".
// SortieNbPart compares a field with this text to detect a change, so display and comparison must
// go on using the same function.
QString TexteNombre(double V) { return QString::number(V, 'g', 15).replace('.', ','); }

// An amount of the grid: empty reads 0; false when the text is no amount.
bool LireMontantDiv(const QString& T, double& V) {
  std::string s = Trim(T.toStdString());
  std::replace(s.begin(), s.end(), '.', ',');
  s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
  // Set before the tests, so that V is 0 for an empty text and also when the function returns
  // false.
  V = 0;
  if (s.empty()) return true;
  Currency c;
  if (!TryStrToCurr(s, c)) return false;
  V = c.EnDouble();
  return true;
}

// The keys of the grid's amount editors: the digits, the decimal separator (a point typed becomes it), and the
// editing keys; any other character is not taken.
class TFiltreMontantDiv : public QObject {
public:
  using QObject::QObject;

protected:
  // Returning true swallows the key and returning false lets the editor handle it.
  bool eventFilter(QObject* Objet, QEvent* Event) override {
    if (Event->type() != QEvent::KeyPress) return false;
    const QString t = static_cast<QKeyEvent*>(Event)->text();
    // Arrows, Backspace, Enter and control combinations have no printable text and must pass, or
    // the cell could be neither edited nor left. A paste by keyboard passes here too, which is why
    // CelluleModifiee checks the text again.
    if (t.isEmpty() || !t[0].isPrint()) return false;
    if (t.size() == 1 && t[0].isDigit()) return false;
    // The separator of the format settings is inserted by hand and the key itself is then
    // swallowed below; letting it through as well would put two separators in the cell.
    if (t == "." || t == ",") {
      if (auto* e = qobject_cast<QLineEdit*>(Objet)) e->insert(QString(QLatin1Char(FormatSettings().DecimalSeparator)));
    }
    // Any other printable character ends here, the minus sign included, so a negative amount
    // cannot be typed at the keyboard.
    return true;
  }
};

// Puts the key filter on the editor that the grid opens for a cell. The filter is a child of that
// editor and is destroyed with it, so nothing has to be released when editing ends.
class TDelegueMontantDiv : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QWidget* createEditor(QWidget* Parent, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
    QWidget* e = QStyledItemDelegate::createEditor(Parent, Option, Index);
    if (e != nullptr) e->installEventFilter(new TFiltreMontantDiv(e));
    return e;
  }
};

}  // namespace

// Builds and wires the widgets without reading any distribution: CodeDividende and the values come
// later, from Preparer. Fields are stored one by one as they are left, through the editingFinished
// connections, so there is no save step at closing.
TFormDistribDividendeDetail::TFormDistribDividendeDetail(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormDistribDividendeDetail");
  setWindowTitle("Distribution des dividendes");
  const auto edit = [this](const char* Nom) {
    auto* e = new QLineEdit(this);
    e->setObjectName(Nom);
    return e;
  };
  MaskEditDecision = edit("DBEditDecision");
  // Every digit may stay blank, so that a date emptied or typed in part is checked when it is left.
  MaskEditDecision->setInputMask("00/00/0000; ");
  EditNbPart = edit("DBEditNbPart");
  EditNbPart->setMaxLength(12);
  // The counts and the rate take figures only, as a numeric field does: a letter is stopped at the key.
  const auto chiffres = [](QLineEdit* E) {
    // Accepts an optional minus, digits, spaces and one point or comma, the forms Nombre can read.
    // The empty text matches too, which matters because QLineEdit emits editingFinished only for
    // acceptable input: an emptied field still reaches its exit method.
    E->setValidator(new QRegularExpressionValidator(QRegularExpression("-?[0-9 ]*([.,][0-9]*)?"), E));
  };
  chiffres(EditNbPart);
  EditTaux = edit("DBEditPrvtSociaux");
  EditTaux->setMaxLength(5);
  chiffres(EditTaux);
  EditMontant = new TEditMonnaie(this);
  EditMontant->setObjectName("DBEditMontant");
  EditMontant->setToolTip("Appuyez sur F12 pour activer le mode calculatrice");
  MaskEditPaiement = edit("DBEditPaiement");
  MaskEditPaiement->setInputMask("00/00/0000; ");
  EditJourICC = edit("EditJourICC");
  // Only the day of the ICC date is typed. Its month and year stand in LabelMoisICC, and the two
  // texts are joined when the date is read.
  EditJourICC->setInputMask("00;_");
  // "/00/0000" doubles as the mark for "no month known"; SortieJourICC tests for this exact text,
  // so the two must change together.
  LabelMoisICC = new QLabel("/00/0000", this);
  LabelTotalParts = new QLabel(this);
  LabelTotalParts->setObjectName("LabelTotalParts");
  LabelEcartParts = new QLabel(this);
  LabelEcartParts->setObjectName("LabelEcartParts");
  LabelTotalAttribue = new TLabelMonnaie(this);
  LabelTotalAttribue->setObjectName("LabelTotalAttribue");
  LabelEcartMontant = new TLabelMonnaie(this);
  LabelEcartMontant->setObjectName("LabelEcartMontant");
  Label2561 = new QLabel(this);
  Label2561->setObjectName("Label2561");
  LabelErreurSSI = new QLabel(
      QString::fromUtf8("Erreur: Montant \"SSI calculé\" erroné, le capital social et/ou le solde moyen annuel n'est pas renseigné !"), this);
  LabelErreurSSI->setObjectName("LabelErreurSSI");
  // RafraichirTotaux shows it again when at least one line has its ErrCalcRsi flag set.
  LabelErreurSSI->hide();

  auto* f = new QFormLayout;
  f->addRow(QString::fromUtf8("Date de décision "), MaskEditDecision);
  auto* parts = new QHBoxLayout;
  parts->addWidget(EditNbPart);
  parts->addWidget(new QLabel(QString::fromUtf8("Total parts dans les fiches associés "), this));
  parts->addWidget(LabelTotalParts);
  parts->addWidget(new QLabel("Ecart ", this));
  parts->addWidget(LabelEcartParts);
  f->addRow(QString::fromUtf8("Nombre total des parts ou actions"), parts);
  f->addRow(QString::fromUtf8("Taux des prélèvements sociaux pour la distribution des dividendes "), EditTaux);
  auto* montant = new QHBoxLayout;
  montant->addWidget(EditMontant);
  montant->addWidget(new QLabel(QString::fromUtf8("Total attribué "), this));
  montant->addWidget(LabelTotalAttribue);
  montant->addWidget(new QLabel("Ecart ", this));
  montant->addWidget(LabelEcartMontant);
  f->addRow(QString::fromUtf8("Dividendes à répartir"), montant);
  f->addRow(QString::fromUtf8("Date de paiement Div."), MaskEditPaiement);
  auto* icc = new QHBoxLayout;
  icc->addWidget(EditJourICC);
  icc->addWidget(LabelMoisICC);
  icc->addStretch();
  f->addRow(QString::fromUtf8("Date d'écriture des ICC"), icc);
  f->addRow(QString::fromUtf8("Date 2561 "), Label2561);

  PanelRetenue = new QGroupBox(QString::fromUtf8("Retenue à la source - Non-résidents - Dividendes (Société étrangère) "), this);
  PanelRetenue->setObjectName("PanelRetenue");
  {
    auto* fr = new QFormLayout(PanelRetenue);
    // Same order as ChampsSociete: label i describes column i.
    const char* const libelles[] = {"Bénéfices et plus values retenus pour l'assiette de l'IS (a)",
                                    "Bénéfices et plus values de l'exercice, non compris dans la base de l'IS (b)",
                                    "IS dû pour l'exercice (c)", "Bénéfices ou plus values antérieurs, compris dans la base de l'IS (d)"};
    for (int i = 0; i < 4; ++i) {
      auto* e = new TEditMonnaie(PanelRetenue);
      e->setObjectName(QString("DBEdit") + ChampsSociete[i]);
      e->setToolTip("Appuyez sur F12 pour activer le mode calculatrice");
      // The index is captured by value, so that each field still knows its own column after the
      // loop has ended.
      connect(e, &QLineEdit::editingFinished, this, [this, i] { ExecuterActionFenetre([this, i] { SortieMontantSociete(i); }); });
      EditsSociete[static_cast<size_t>(i)] = e;
      fr->addRow(QString::fromUtf8(libelles[i]), e);
    }
  }
  // Stays hidden until RafraichirTotaux finds that the rates of the lines add up to more than
  // zero.
  PanelRetenue->hide();
  Grille = new QTableWidget(0, 9, this);
  Grille->setObjectName("DBGridLignes");
  // The titles follow the order of the col constants with which ChargerLignes fills the cells; a
  // column inserted here has to be inserted there as well.
  Grille->setHorizontalHeaderLabels({"Nom / Raison sociale", "Nb part/action", QString::fromUtf8("Div. calculé"), "Div. saisi",
                                     QString::fromUtf8("ICC calculé"), "ICC saisi", QString::fromUtf8("SSI calculé"), "SSI saisi",
                                     "Base SIE"});
  Grille->verticalHeader()->setVisible(false);
  Grille->horizontalHeader()->setSectionResizeMode(colNom, QHeaderView::Stretch);
  // With this policy Qt builds the right-click menu from the actions added to the grid itself, so
  // no menu object is created.
  Grille->setContextMenuPolicy(Qt::ActionsContextMenu);
  Grille->setItemDelegate(new TDelegueMontantDiv(Grille));
  const char* const forcer[] = {"Forcer le dividende à 0", "Forcer l'ICC à 0", "Forcer le SSI à 0"};
  // The index means 0 for the dividend, 1 for the ICC and 2 for the SSI. Forcer passes it on, and
  // MettreAJourMenu uses the same order to pick the flag behind each caption.
  for (int i = 0; i < 3; ++i) {
    ActionsForcer[static_cast<size_t>(i)] = new QAction(QString::fromUtf8(forcer[i]), Grille);
    Grille->addAction(ActionsForcer[static_cast<size_t>(i)]);
    connect(ActionsForcer[static_cast<size_t>(i)], &QAction::triggered, this, [this, i] { ExecuterActionFenetre([this, i] { Forcer(i); }); });
  }
  connect(Grille, &QTableWidget::currentCellChanged, this, [this] { MettreAJourMenu(); });
  // Qt emits itemChanged for changes made by code as well as by the user; FChargement lets
  // CelluleModifiee tell them apart.
  connect(Grille, &QTableWidget::itemChanged, this,
          [this](QTableWidgetItem* Item) { ExecuterActionFenetre([this, Item] { CelluleModifiee(Item); }); });

  BtnEditions = associesqt::Bouton(this, "XPBitBtnEditions", "Editions...");
  auto* editions = new QMenu(BtnEditions);
  // The menu holds two entries with the caption "CERFA 2777", one opening the full form directly
  // and one choosing the form from the payment date. RafraichirMenus2777 decides which of the
  // entries are visible.
  ActionEditionDistribution = editions->addAction("Distribution des dividendes");
  editions->addSeparator();
  ActionCerfa2777Avant = editions->addAction("CERFA 2777");
  ActionCerfa2777D = editions->addAction("CERFA 2777D ");
  ActionCerfa2777Apres = editions->addAction("CERFA 2777");
  BtnEditions->setMenu(editions);
  connect(ActionCerfa2777Avant, &QAction::triggered, this, [this] { ExecuterActionFenetre([this] { Apercu2777(false); }); });
  connect(ActionCerfa2777D, &QAction::triggered, this, [this] {
    ExecuterActionFenetre([this] {
      Apercu2777(true);
      RafraichirMenus2777();
    });
  });
  // The form is chosen at the moment of the click, from the stored payment date: the full one if
  // FormeComplete2777 says so, otherwise the abridged one.
  connect(ActionCerfa2777Apres, &QAction::triggered, this,
          [this] { ExecuterActionFenetre([this] { Apercu2777(!FormeComplete2777(Paiement())); }); });
  BtnGeneration2777 = associesqt::Bouton(this, "XPBitBtnGeneration2777", "&Génération 2777");
  connect(BtnGeneration2777, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { Generer2777(); }); });
  BtnCommentaire = associesqt::Bouton(this, "XPBitBtnCommentaire", "&Commentaire...");
  connect(BtnCommentaire, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { Commenter(); }); });
  BtnEDI = associesqt::Bouton(this, "XPBitBtnEDI", "E&DI-Paiement...");
  connect(BtnEDI, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { PaiementEDI(); }); });
  LabelInfoEDI = new QLabel("Information EDI-Paiement RCM 2777", this);
  LabelInfoEDI->setObjectName("LabelInfoEDI");
  LabelInfoEDI->setToolTip(QString::fromUtf8(
      "La déclaration des revenus distribués au cours d'un mois peut être déposée dès le premier jour de ce mois, sauf pour "
      "les paiements de janvier : ceux-ci ne peuvent l'être qu'à l'ouverture de la téléprocédure EDI-Paiement de la nouvelle "
      "année, vers le 6 février, date à laquelle une mise à jour du logiciel est diffusée."));
  LabelInfoEDI->hide();
  // One preview object serves the whole life of the window, so Apercu2777 has to empty its list
  // before adding pages.
  FPrevisualisation = std::make_unique<TPrevisualisation>();
  {
    TPrevisualisation& p = *FPrevisualisation;
    p.SetZoom(-1);
    p.FctCode = "CDDI";
    // These hooks run when documents are loaded into the preview, and the first two rely on
    // DateDePaiement. Apercu2777 must therefore set that member before it shows anything.
    p.Moniteur().SurApresChargement = [this](TFormPrev& M) { PreparerReports(M); };
    p.Moniteur().SurApresChargementEtat = [this](TFormPrev& M) { PreparerPage(M); };
    p.Moniteur().SurEvaluerDynas = [](TFormPrev&, TCChampDynamique& Champ) { RemplirChampDossierORI(Champ); };
  }
  FModificationFDP = std::make_unique<TModificationFDP>();
  // Notice2777D keeps the form chosen by the last Apercu2777, so a button pressed in a document is
  // run with the vintage of the form on screen.
  FModificationFDP->Feuille().SurClickBoutons = [this](TCBouton& B) {
    ExecuterActionFenetre([this, &B] {
      ExecuterActionChamp(*FModificationFDP, B.Instructions, MillesimeEtats(Notice2777D ? "2777D_P1" : "2777_P1"), FinExercice());
    });
  };
  // The preview receives a bare pointer while FModificationFDP keeps ownership, so the object must
  // live for as long as the preview may use it.
  FPrevisualisation->Moniteur().FenetreFDP = FModificationFDP.get();
  {
    // A spare button of the preview is turned into the switch from the abridged to the full form.
    // Apercu2777 sets its visibility for each preview.
    QPushButton* complet = FPrevisualisation->BitBtnAvance(1);
    complet->setText(QString::fromUtf8("2777 version complète"));
    complet->setFixedWidth(140);
    complet->setToolTip(QString::fromUtf8("Version complète du CERFA 2777"));
    connect(complet, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { VersionComplete2777(); }); });
  }
  // A preview already on screen (the full form asked from it) reloads its documents under the wait window.
  MontrerApercu = [](TPrevisualisation& Apercu) {
    if (Apercu.Moniteur().isVisible()) {
      TAttente attente("AttenteRafraichirEtats");
      attente.SurTraitement = [&Apercu](TAttente*) { Apercu.RafraichirEtats(); };
      attente.Executer();
      return;
    }
    Apercu.Previsualiser();
  };
  // This member, MontrerApercu and PrevisualiserEdition hold the final display step as a function,
  // so it can be replaced without touching the code that prepares the data.
  MontrerEDIPAYE = [](TFormEDIPAYE& Fenetre) { Fenetre.AfficherFeuilleEDIPAYE(); };
  connect(ActionEditionDistribution, &QAction::triggered, this, [this] { ExecuterActionFenetre([this] { EditerDistribution(); }); });
  PrevisualiserEdition = [this](int32_t DivCode) {
    TFormEditionDividende e(this);
    e.AfficherFeuille(DivCode);
  };
  BtnSupprimer = associesqt::Bouton(this, "XPBitBtnSupprimer", "&Supprimer associé");
  BtnRecup = associesqt::Bouton(this, "XPBitBtnRecup", "&Récup. associés...");
  BtnAssocies = associesqt::Bouton(this, "XPBitBtnAssocies", "&Associés...");
  BtnCalculSSI = associesqt::Bouton(this, "XPBitBtnCalculSSI", "Ca&lcul SSI...");
  ImageCalculSSI = new QLabel(this);
  ImageCalculSSI->setObjectName("ImageCalculSSI");
  ImageCalculSSI->setPixmap(style()->standardIcon(QStyle::SP_BrowserReload).pixmap(16, 16));
  // The button and its icon appear only after a dividend or ICC amount is entered in the grid;
  // until then the calculated SSI is taken as up to date.
  MontrerCalculSSI(false);
  BtnFermer = associesqt::Bouton(this, "BitBtnFermer", "&Fermer");
  connect(BtnSupprimer, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { SupprimerAssocie(); }); });
  connect(BtnRecup, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { RecupererAssocies(); }); });
  connect(BtnAssocies, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { OuvrirAssocies(); }); });
  connect(BtnCalculSSI, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { RecalculerSSIFenetre(); }); });
  connect(BtnFermer, &QPushButton::clicked, this, [this] { done(mrOk); });
  // The handler leaves the bool argument alone, so it does not veto the closing; it only brings
  // the SSI up to date first.
  OnCloseQuery = [this](TKELFormAbstraite&, bool&) { ExecuterActionFenetre([this] { Fermeture(); }); };

  // editingFinished comes on Enter and on loss of focus, so these methods must bear being run
  // again with an unchanged value. The result that some of them return is ignored here;
  // EditerDistribution uses the one of SortieTaux.
  connect(MaskEditDecision, &QLineEdit::editingFinished, this, [this] { ExecuterActionFenetre([this] { SortieDecision(); }); });
  connect(MaskEditPaiement, &QLineEdit::editingFinished, this, [this] { ExecuterActionFenetre([this] { SortiePaiement(); }); });
  connect(EditJourICC, &QLineEdit::editingFinished, this, [this] { ExecuterActionFenetre([this] { SortieJourICC(); }); });
  connect(EditTaux, &QLineEdit::editingFinished, this, [this] { ExecuterActionFenetre([this] { SortieTaux(); }); });
  connect(EditMontant, &QLineEdit::editingFinished, this, [this] { ExecuterActionFenetre([this] { SortieMontant(); }); });
  connect(EditNbPart, &QLineEdit::editingFinished, this, [this] { ExecuterActionFenetre([this] { SortieNbPart(); }); });

  auto* boutons = new QHBoxLayout;
  for (QPushButton* b : {BtnSupprimer, BtnRecup, BtnAssocies, BtnEditions, BtnGeneration2777, BtnCommentaire, BtnEDI, BtnCalculSSI}) boutons->addWidget(b);
  boutons->addWidget(ImageCalculSSI);
  boutons->addWidget(LabelInfoEDI);
  boutons->addStretch();
  boutons->addWidget(BtnFermer);
  auto* principal = new QVBoxLayout(this);
  principal->addLayout(f);
  principal->addWidget(PanelRetenue);
  // The legend of the lines' colours, and the help on forcing and entering amounts.
  auto* legende = new QHBoxLayout;
  legende->addWidget(new QLabel(QString::fromUtf8("Légende :"), this));
  LabelLegendeForce = new QLabel(QString::fromUtf8("Montant forcé à zéro"), this);
  LabelLegendeForce->setObjectName("LabelLegendeForce");
  // A label does not paint its background by default; without this the Window colour set below
  // would not show.
  LabelLegendeForce->setAutoFillBackground(true);
  {
    QPalette palette = LabelLegendeForce->palette();
    palette.setColor(QPalette::Window, CouleurForceDiv);
    LabelLegendeForce->setPalette(palette);
  }
  LabelLegendeForce->setToolTip(QString::fromUtf8("Les lignes ayant leur montant forcé à 0 apparaissent sur un fond vert"));
  legende->addWidget(LabelLegendeForce);
  auto* legendeSSI = new QLabel("SSI", this);
  legendeSSI->setObjectName("LabelLegendeSSI");
  {
    QPalette palette = legendeSSI->palette();
    palette.setColor(QPalette::WindowText, CouleurSSI);
    legendeSSI->setPalette(palette);
  }
  legende->addWidget(legendeSSI);
  LabelAideLignes = new QLabel("?", this);
  LabelAideLignes->setObjectName("LabelAideLignes");
  LabelAideLignes->setToolTip(QString::fromUtf8(
      "Montant forcé à zéro : il est possible de \"forcer\"/\"ne plus forcer\" le montant à 0 grâce au clic droit.\n"
      "Montant modifié : il est possible de modifier les valeurs calculées pour les colonnes \"Div. saisi\", \"ICC saisi\" et "
      "\"SSI saisi\".\nSi le montant n'est pas forcé à 0 alors les montants pris en compte entre \"Montant saisi\" et "
      "\"Montant calculé\" sont : \n  - Ceux de la colonne \"saisi\" lorsqu'ils sont différents de zéro.\n  - Ceux de la colonne "
      "\"calculé\" lorsque ceux de la colonne \"saisi\" sont égaux à zéro.\n\nColonne \" SSI calculé \" : colonne renseignée si "
      "l'associé est coché Assujetti ou Ayant droit.\nLa valeur correspondant à la part des revenus (Dividende + ICC) supérieur à 10% "
      "de (capital social au prorata des parts + solde moyen annuel du compte courant + quote part de prime d'émission au prorata "
      "des parts)\nAvec\n- capital social : selon valeur du bilan passif de l'exercice antérieur (regroupement CAPITAL_SOCIAL de "
      "N-1) avec application du prorata de détention de capital\n- solde moyen annuel du compte courant : extra comptable de N-1 "
      "(code SMA4551xxx, généré lors de la comptabilisation des ICC par l'DAZ Intérêts compte courant)\n- quote part de prime "
      "d'émission : selon valeur au bilan passif de l'exercice antérieur (regroupement PRIME_EMIS_FUS de N-1) avec application du "
      "prorata de détention de capital\n\n- bouton \" Calcul SSI \" : permet le re-calcul de la colonne \" SSI calculé \" dès lors "
      "qu'une donnée sur l'écran est modifiée, par exemple le montant du dividende à répartir, un montant de dividende saisi sur un "
      "associé SSI, le solde moyen annuel compte courant renseigné en compta après création de la distribution, ...\nCe bouton est "
      "par défaut non visible.\nPour le rendre actif la saisie d'une valeur dans la colonne \"ICC saisi\", sur une ligne quelconque, "
      "suivi de la touche \"tabulation\" permet de le rendre accessible.\nLa valeur saisie doit en revanche être effacée pour ne pas "
      "erroner le calcul.\nLe re-calcul SSI peut alors s'effectuer."));
  legende->addWidget(LabelAideLignes);
  legende->addStretch();
  principal->addWidget(Grille, 1);
  principal->addLayout(legende);
  principal->addWidget(LabelErreurSSI);
  principal->addLayout(boutons);
  SelectionAssocies = new TFormSelectionAssocies(this);
  resize(900, 590);
  ApresCreation();
}

TFormDistribDividendeDetail::~TFormDistribDividendeDetail() = default;

// Stores one column of the current distribution at once. Valeur goes into the statement as it is,
// so it must already be an SQL literal made by LitDiv, and Champ a column name fixed in the code.
void TFormDistribDividendeDetail::EcrireChamp(const std::string& Champ, const std::string& Valeur) {
  KELBdd::ExecuterSQL("DB_D_COMPTA", Format("UPDATE DIVIDENDE SET %s = %s WHERE DIV_CODE = %d", Champ, Valeur, CodeDividende));
}

// Preparer throws when the distribution does not exist, so the modal window is not opened on empty
// fields.
void TFormDistribDividendeDetail::AfficherFeuille(int32_t DivCode, bool AppelAffectResult) {
  Preparer(DivCode, AppelAffectResult);
  ExecuterModal(*this);
}

// Loads the distribution into the window. With AppelAffectResult true, the decision date and the
// amount are shown but locked. The forced entry of the share count is dropped, so Ctrl+F2 has to
// be pressed again after each call.
void TFormDistribDividendeDetail::Preparer(int32_t DivCode, bool AppelAffectResult) {
  DateDecMtModif = AppelAffectResult;
  FNbPartForce = false;
  CodeDividende = DivCode;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", Format("SELECT DIV_DECISION, DIV_PAIEMENT, DIV_PAIEMENT_ICC, DIV_NBPART, DIV_MONTANT, DIV_PRVT_SOCIAUX, DIV_2561, "
                            "DIV_ASSIETTE_IS, DIV_NONCOMPRIS_IS, DIV_IS_DU, DIV_COMPRIS_IS FROM DIVIDENDE WHERE DIV_CODE = %d",
                            DivCode));
  if (q->Eof()) throw EGestion("Distribution de dividende non trouvée !");
  FChargement = true;
  // Read once per loading and then used by the checks of both the decision date and the payment
  // date.
  ListeDatePaiement = DatesPaiementDistributions();
  const auto date = [&](const char* C) { return q->FieldByName(C).IsNull() ? QString() : QString::fromStdString(DateToStr(q->FieldByName(C).AsDateTime())); };
  MaskEditDecision->setText(date("DIV_DECISION"));
  MaskEditPaiement->setText(date("DIV_PAIEMENT"));
  // A null count is shown as an empty field, while a stored 0 is shown as "0".
  EditNbPart->setText(q->FieldByName("DIV_NBPART").IsNull() ? QString() : TexteNombre(q->FieldByName("DIV_NBPART").AsFloat()));
  // The stored rate shown whole: the field's length bounds what is typed, and a rate cut to it would be written back
  // cut on leaving the field.
  const QString taux = q->FieldByName("DIV_PRVT_SOCIAUX").IsNull() ? QString() : TexteNombre(q->FieldByName("DIV_PRVT_SOCIAUX").AsFloat());
  // Has to come before setText, which cuts a text to the current limit. A stored 17.2 leaves the
  // limit at 5, while 17.2555 is shown as "17,2555" and raises it to 7.
  EditTaux->setMaxLength(std::max(5, static_cast<int>(taux.size())));
  EditTaux->setText(taux);
  EditMontant->SetMontant(q->FieldByName("DIV_MONTANT").IsNull() ? Currency() : Currency::DepuisDouble(q->FieldByName("DIV_MONTANT").AsFloat()));
  for (size_t i = 0; i < EditsSociete.size(); ++i) {
    const TField& c = q->FieldByName(ChampsSociete[i]);
    EditsSociete[i]->SetMontant(c.IsNull() ? Currency() : Currency::DepuisDouble(c.AsFloat()));
  }
  const bool d2561 = !q->FieldByName("DIV_2561").IsNull();
  Label2561->setVisible(d2561);
  if (d2561) {
    Label2561->setText(date("DIV_2561"));
    KelMessageDlg::Afficher("Attention !\r\n\r\nUne déclaration 2561 est présente avec les données de cette déclaration 2777.\r\nSi vous "
                            "modifiez les informations, vous devrez regénérer la déclaration 2561.",
                            mtWarning, mbOKSeul);
  }
  MontrerCalculSSI(false);
  // Reference for SortiePaiement: it is compared with the text typed to know whether the date
  // changed, and put back when the new date is refused.
  DatePaieAvantModif = MaskEditPaiement->text().toStdString();
  const QString decision = date("DIV_DECISION");
  setWindowTitle(decision.isEmpty() ? QString("Distribution des dividendes") : "Distribution des dividendes du " + decision);
  MaskEditDecision->setEnabled(!DateDecMtModif);
  EditMontant->SetEnabled(!DateDecMtModif);
  // The stored ICC date is split between the field and the label: 5 June 2020 gives "05" and
  // "/06/2020", which SortieJourICC joins again as "05/06/2020".
  if (!q->FieldByName("DIV_PAIEMENT_ICC").IsNull()) {
    int a = 0, m = 0, j = 0;
    DecodeDate(q->FieldByName("DIV_PAIEMENT_ICC").AsDateTime(), a, m, j);
    EditJourICC->setText(QString::fromStdString(Format("%-02.02d", j)));
    LabelMoisICC->setText(QString::fromStdString(Format("/%-02.02d/%-04.04d", m, a)));
  } else {
    EditJourICC->clear();
    LabelMoisICC->setText("/00/0000");
  }
  FChargement = false;
  // Must precede the SSI calculation below, because that one looks through FLignes, which is
  // loaded here.
  RafraichirTotaux();
  RafraichirMenus2777();
  BtnAssocies->setEnabled(AutoriserFonctionDossier(CodeCollaborateur(), "CGAS", CodeDossierEnCours()));
  // Without a share count the SSI is not calculated; the user is asked for the count instead.
  if (Nombre(EditNbPart->text()) != 0)
    RecalculerSSIFenetre();
  else
    KelMessageDlg::Afficher("Veuillez renseigner le nombre de parts !", mtConfirmation, mbOKSeul);
  MaskEditDecision->setFocus();
}

// Common refresh after a change: it brings the lines up to date, reloads the grid and works out
// the totals, gaps and visibility again from the database. The cells of the grid are rebuilt, so
// no pointer to one of them survives a call.
void TFormDistribDividendeDetail::RafraichirTotaux() {
  // The firm-client database keeps the number of shares: typed here only after Ctrl+F2.
  const bool nbPart = FNbPartForce || !CabinetAvecClientQuib(CodeCabinetEnCours());
  EditNbPart->setEnabled(nbPart);
  {
    QPalette palette = EditNbPart->palette();
    // A locked count takes the tooltip background so that it stands out; an open one goes back to
    // the application's default colour.
    palette.setColor(QPalette::Base, nbPart ? QPalette().color(QPalette::Base) : palette.color(QPalette::ToolTipBase));
    EditNbPart->setPalette(palette);
  }
  // Runs before the lines are loaded and the totals read, so that both see the rows as the
  // synchronisation leaves them.
  SynchroniserLignesDistribution(CodeDividende);
  ChargerLignes();
  const double total = TotalPartsFichesAssocies(CodeDividende);
  LabelTotalParts->setText(TexteNombre(total));
  // Positive when the partners' files hold fewer shares than entered: 1000 entered against 990 on
  // file shows 10, and 1010 on file shows -10.
  LabelEcartParts->setText(TexteNombre(Nombre(EditNbPart->text()) - total));
  const Currency attribue = TotalAttribueDistribution(CodeDividende);
  LabelTotalAttribue->SetMontant(attribue);
  // Amount still to be attributed, negative when the lines exceed the amount entered. It is
  // rounded because the stored amounts may hold more decimals than are shown.
  LabelEcartMontant->SetMontant(KELFormater::ArrondiMonnetaire(EditMontant->Montant() - attribue));
  bool erreur = false;
  // One line in error is enough to show the message.
  for (const TLigneDistribAffichee& l : FLignes) erreur = erreur || l.ErrCalcRsi;
  LabelErreurSSI->setVisible(erreur);
  BtnEditions->setEnabled(!FLignes.empty());
  // The rates are added up only to learn whether at least one line has a withholding; the sum
  // itself is not shown.
  Currency taux;
  for (const TLigneDistribAffichee& l : FLignes) taux += l.Taux;
  PanelRetenue->setVisible(taux > Currency());
  // The window grows from 590 to 660 to make room for the withholding panel, and its width is
  // kept.
  resize(width(), taux > Currency() ? 660 : 590);
}

void TFormDistribDividendeDetail::ChargerLignes() {
  // The position is remembered, not the partner: after a reload the same row number is selected,
  // even if another line now stands there.
  const int courante = Grille->currentRow();
  // Items that are changed once they are in the grid emit itemChanged. The flag keeps
  // CelluleModifiee from taking the filling for entries by the user and writing them to the
  // database.
  FChargement = true;
  FLignes = LignesDistributionAffichees(CodeDividende);
  Grille->setRowCount(0);
  for (const TLigneDistribAffichee& l : FLignes) {
    const int r = Grille->rowCount();
    Grille->insertRow(r);
    const auto cellule = [&](int C, const QString& T, bool Saisie) {
      auto* i = new QTableWidgetItem(T);
      // Only the three "saisi" columns can be edited; the calculated ones are changed through the
      // calculations.
      i->setFlags(Saisie ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
      if (C != colNom) i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      if (l.MtZero || l.IccZero || l.RsiZero) i->setBackground(CouleurForceDiv);
      Grille->setItem(r, C, i);
      return i;
    };
    QTableWidgetItem* nom = cellule(colNom, QString::fromStdString(l.NomRs), false);
    // The line's key travels with the name cell, where CelluleModifiee fetches it to know which
    // row to update.
    nom->setData(Qt::UserRole, l.LdCode);
    // Comes after the cell is created, so this colour wins over the green of a forced amount on
    // the name; the other cells of the line stay green.
    if (l.UsuCode != 0) nom->setBackground(CouleurUsufruitierDiv);
    if (l.InfoRsi >= 1) nom->setForeground(l.ErrCalcRsi ? CouleurErreurSSI : CouleurSSI);
    cellule(colNbPart, TexteNombre(l.LdNbPart), false);
    cellule(colDivCalc, Montant2(l.MontantCalc), false);
    cellule(colDivSaisi, Montant2(l.MtSaisi), true);
    cellule(colIccCalc, Montant2(l.IccCalc), false);
    cellule(colIccSaisi, Montant2(l.IccSaisi), true);
    cellule(colSsiCalc, Montant2(l.RsiCalc), false);
    cellule(colSsiSaisi, Montant2(l.RsiSaisi), true);
    cellule(colBaseSie, Montant2(l.Montant2777), false);
  }
  // If the last of five lines was current and has been deleted, row 4 no longer exists among four
  // rows, and no row is selected.
  if (courante >= 0 && courante < Grille->rowCount()) Grille->setCurrentCell(courante, 0);
  FChargement = false;
  // Called directly because a forcing flag may have changed while the current row stayed the same.
  MettreAJourMenu();
}

void TFormDistribDividendeDetail::MettreAJourMenu() {
  const int r = Grille->currentRow();
  const bool ligne = r >= 0 && r < static_cast<int>(FLignes.size());
  const char* const oui[] = {"Forcer le dividende à 0", "Forcer l'ICC à 0", "Forcer le SSI à 0"};
  const char* const non[] = {"Ne plus forcer le dividende à 0", "Ne plus forcer l'ICC à 0", "Ne plus forcer le SSI à 0"};
  for (size_t i = 0; i < 3; ++i) {
    // The entries disappear when there is no line at all. With lines but no current one they keep
    // their last caption, and Forcer then does nothing.
    ActionsForcer[i]->setVisible(!FLignes.empty());
    if (!ligne) continue;
    const TLigneDistribAffichee& l = FLignes[static_cast<size_t>(r)];
    // The caption announces what the click will do: when the amount is already forced, the entry
    // offers to stop forcing it.
    const bool force = i == 0 ? l.MtZero : i == 1 ? l.IccZero : l.RsiZero;
    ActionsForcer[i]->setText(QString::fromUtf8(force ? non[i] : oui[i]));
  }
}

void TFormDistribDividendeDetail::CelluleModifiee(QTableWidgetItem* Item) {
  if (FChargement || Item == nullptr) return;
  // Maps the edited column to its database field; any other column gives a null pointer and the
  // change is ignored.
  const char* champ = Item->column() == colDivSaisi ? "LD_MT_SAISI" : Item->column() == colIccSaisi ? "LD_MT_ICC_SAISI"
                                                   : Item->column() == colSsiSaisi ? "LD_MT_RSI_SAISI" : nullptr;
  if (champ == nullptr) return;
  const int32_t ld = Grille->item(Item->row(), colNom)->data(Qt::UserRole).toInt();
  double v = 0;
  if (!LireMontantDiv(Item->text(), v)) {
    // Not an amount (a paste): refused, the stored amount shown again.
    KelMessageDlg::Afficher("Le montant saisi n'est pas correct !", mtWarning, mbOKSeul);
    const size_t r = static_cast<size_t>(Item->row());
    if (r < FLignes.size()) {
      const TLigneDistribAffichee& l = FLignes[r];
      // setText emits itemChanged again; without the flag, putting the old amount back would run
      // this method a second time and write it to the database.
      FChargement = true;
      Item->setText(Montant2(Item->column() == colDivSaisi ? l.MtSaisi : Item->column() == colIccSaisi ? l.IccSaisi : l.RsiSaisi));
      FChargement = false;
    }
    return;
  }
  // An emptied cell reaches this point as 0 and is stored as 0. The amount is rounded to a
  // monetary value before it is written.
  KELBdd::ExecuterSQL("DB_D_COMPTA", Format("UPDATE LIGNE_DIVIDENDE SET %s = %s WHERE LD_CODE = %d", champ,
                                             LitDiv().Reel(KELFormater::ArrondiMonnetaire(Currency::DepuisDouble(v)).EnDouble()), ld));
  // The calculated SSI depends on the dividend and the ICC, so a change of either offers the
  // recalculation. An SSI typed by hand does not affect it.
  if (Item->column() != colSsiSaisi) MontrerCalculSSI(true);
  // Must stay last: the reload empties the grid and destroys Item, which may not be used after
  // this call.
  RafraichirTotaux();
}

bool TFormDistribDividendeDetail::SortieDecision() {
  std::string message;
  // Gives the payment date that goes with the new decision date, and fills the message when the
  // dates are refused.
  const std::string paiement =
      DatePaiementApresDecision(TexteDateDiv(MaskEditDecision), TexteDateDiv(MaskEditPaiement), ListeDatePaiement, message);
  TDateTime d = 0;
  // The test also reads the date into d, which is why it stands before the write. A refusal
  // already given by the date control is kept and not replaced by this message.
  if (message.empty() && !LireDateTexteDiv(MaskEditDecision->text(), d)) message = "La date de décision doit être renseignée !";
  if (!message.empty()) {
    KelMessageDlg::Afficher(message, mtWarning, mbOKSeul);
    MaskEditDecision->setFocus();
    return false;
  }
  EcrireChamp("DIV_DECISION", LitDiv().LaDate(d));
  TDateTime p = 0;
  // The payment date is replaced only if the one proposed is valid. DatePaieAvantModif is left as
  // it was, so a date that differs from it still counts as changed when the payment field is next
  // left, and then moves the ICC day.
  if (LireDateTexteDiv(QString::fromStdString(paiement), p)) {
    MaskEditPaiement->setText(QString::fromStdString(paiement));
    EcrireChamp("DIV_PAIEMENT", LitDiv().LaDate(p));
  }
  RafraichirTotaux();
  RafraichirMenus2777();
  return true;
}

bool TFormDistribDividendeDetail::SortiePaiement() {
  const std::string texte = TexteDateDiv(MaskEditPaiement);
  std::string refus = ControlerDatePaiementDistribution(texte, DatePaieAvantModif, ListeDatePaiement);
  TDateTime p = 0;
  // The general control comes first, so its more precise message wins; this test then fills p for
  // the write.
  if (refus.empty() && !LireDateTexteDiv(QString::fromStdString(texte), p)) refus = "Date non valide !";
  if (!refus.empty()) {
    KelMessageDlg::Afficher(refus, mtWarning, mbOKSeul);
    // A refused date gives way to the previous one, while an emptied field stays empty for the
    // user to fill. The focus returns to the field in both cases.
    if (!texte.empty()) MaskEditPaiement->setText(QString::fromStdString(DatePaieAvantModif));
    MaskEditPaiement->setFocus();
    return false;
  }
  EcrireChamp("DIV_PAIEMENT", LitDiv().LaDate(p));
  // A payment date changed gives the ICC day its day and month, stored when that day is left; a date only passed
  // through leaves the ICC date as it is.
  if (texte != DatePaieAvantModif) {
    // Paying on 15/06/2020 shows day 15 and "/06/2020". This changes the screen only;
    // DIV_PAIEMENT_ICC is not written here.
    int a = 0, m = 0, j = 0;
    DecodeDate(p, a, m, j);
    EditJourICC->setText(QString::fromStdString(Format("%-02.02d", j)));
    LabelMoisICC->setText(QString::fromStdString(Format("/%-02.02d/%-04.04d", m, a)));
    // The new date becomes the reference, so passing through the field again does not overwrite an
    // ICC day that the user has since typed.
    DatePaieAvantModif = texte;
  }
  RafraichirTotaux();
  RafraichirMenus2777();
  return true;
}

bool TFormDistribDividendeDetail::SortieJourICC() {
  const std::string jour = Trim(EditJourICC->text().toStdString());
  // With no month known or no day typed there is no date to build: the field is cleared, nothing
  // is written and the stored ICC date stays as it is.
  if (LabelMoisICC->text() == "/00/0000" || jour.empty()) {
    EditJourICC->clear();
    return true;
  }
  TDateTime d = 0;
  // The day is checked against the month in the label, so 31 is refused with "/06/2020".
  if (!LireDateTexteDiv(QString::fromStdString(jour) + LabelMoisICC->text(), d)) {
    KelMessageDlg::Afficher("Date non valide !", mtWarning, mbOKSeul);
    EditJourICC->setFocus();
    return false;
  }
  EcrireChamp("DIV_PAIEMENT_ICC", LitDiv().LaDate(d));
  return true;
}

bool TFormDistribDividendeDetail::SortieTaux() {
  const double t = Nombre(EditTaux->text());
  // Exactly 100 is accepted. The false returned here also stops EditerDistribution, so no edition
  // is made with a refused rate.
  if (t > 100) {
    KelMessageDlg::Afficher("Le taux des prélèvements sociaux ne peut pas dépasser 100%", mtWarning, mbOKSeul);
    EditTaux->setFocus();
    return false;
  }
  // An empty field is read as 0 and stored as 0, not as null.
  EcrireChamp("DIV_PRVT_SOCIAUX", LitDiv().Reel(t));
  return true;
}

void TFormDistribDividendeDetail::SortieMontant() {
  EditMontant->Valider();
  // The stored amount must be read before the write below; afterwards it would equal the new one
  // and the SSI would not be recalculated.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", Format("SELECT DIV_MONTANT FROM DIVIDENDE WHERE DIV_CODE = %d", CodeDividende));
  const Currency avant = q->Eof() || q->FieldByName("DIV_MONTANT").IsNull() ? Currency() : Currency::DepuisDouble(q->FieldByName("DIV_MONTANT").AsFloat());
  const Currency m = EditMontant->Montant();
  // An amount left as shown keeps the one stored: the edit shows cents of what the row may hold.
  if (EditMontant->MontantChange()) {
    EcrireChamp("DIV_MONTANT", LitDiv().Reel(m.EnDouble()));
    EditMontant->MontantEnregistre();
  }
  RafraichirTotaux();
  // The SSI is calculated again only for an amount that is not zero and differs from the one
  // stored on entry. The totals above are refreshed in any case.
  if (m != Currency() && m != avant) RecalculerSSIFenetre();
}

void TFormDistribDividendeDetail::SortieMontantSociete(int Index) {
  if (Index < 0 || Index > 3) return;
  TEditMonnaie& e = *EditsSociete[static_cast<size_t>(Index)];
  e.Valider();
  if (e.MontantChange()) {
    EcrireChamp(ChampsSociete[Index], LitDiv().Reel(e.Montant().EnDouble()));
    e.MontantEnregistre();
  }
  // Ends like the main amount field, which checks that amount too and refreshes the totals.
  SortieMontant();
}

void TFormDistribDividendeDetail::SortieNbPart() {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", Format("SELECT DIV_NBPART FROM DIVIDENDE WHERE DIV_CODE = %d", CodeDividende));
  // A null count is taken as 0 for the comparison with the field.
  const double avant = q->Eof() || q->FieldByName("DIV_NBPART").IsNull() ? 0 : q->FieldByName("DIV_NBPART").AsFloat();
  const double n = Nombre(EditNbPart->text());
  // A count left as shown keeps the one stored.
  if (EditNbPart->text() == TexteNombre(avant)) return;
  // The comparison above is made on the displayed text, so a stored count with more than 15
  // significant digits is not written back shortened just because the field was left.
  EcrireChamp("DIV_NBPART", LitDiv().Reel(n));
  RafraichirTotaux();
  // A count brought down to 0 is stored, but no SSI is calculated from it.
  if (n != 0 && n != avant) RecalculerSSIFenetre();
}

// Recalculates and stores the SSI parts under a wait window, then reloads the lines. It looks in
// FLignes for beneficiaries, so the lines must have been loaded since the last change made to
// them.
void TFormDistribDividendeDetail::RecalculerSSIFenetre() {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", Format("SELECT DIV_DECISION FROM DIVIDENDE WHERE DIV_CODE = %d", CodeDividende));
  // Without a decision date, the end of the financial year stands in for it.
  const TDateTime decision = q->Eof() || q->FieldByName("DIV_DECISION").IsNull() ? FinExercice() : q->FieldByName("DIV_DECISION").AsDateTime();
  bool marque = false;
  bool statut = false;
  for (const TLigneDistribAffichee& l : FLignes) statut = statut || l.InfoRsi >= 1;
  // The capital and premium only matter to the beneficiaries of the social scheme.
  const TCapitauxSSI capitaux = statut ? CapitauxSSI(decision, true) : TCapitauxSSI{};
  std::string message;
  {
    TAttente attente("AttenteCalculRsi");
    // The closure works on local variables by reference, which holds because the wait window lives
    // in the inner block and is gone before they are.
    attente.SurTraitement = [&](TAttente* A) {
      if (A != nullptr) A->SetTexte("Calcul du montant RSI...");
      message = RecalculerSSI(CodeDividende, capitaux, marque);
    };
    attente.Executer();
  }
  // Shown after the block, once the wait window has been destroyed, so that the two do not
  // overlap.
  if (!message.empty()) KelMessageDlg::Afficher(message, mtConfirmation, mbOKSeul);
  // The calculated values now match the entries, so the recalculation button is withdrawn until
  // the next change.
  MontrerCalculSSI(false);
  RafraichirTotaux();
}

void TFormDistribDividendeDetail::Forcer(int32_t Quoi) {
  const int r = Grille->currentRow();
  if (r < 0 || r >= static_cast<int>(FLignes.size())) return;
  // Toggles the flag: the same entry forces the amount to zero and later lifts the forcing. Quoi
  // is the index given to the menu actions.
  InverserForcageLigneDividende(FLignes[static_cast<size_t>(r)].LdCode, Quoi);
  RafraichirTotaux();
}

void TFormDistribDividendeDetail::SupprimerAssocie() {
  const int r = Grille->currentRow();
  if (FLignes.empty() || r < 0 || r >= static_cast<int>(FLignes.size())) return;
  if (KelMessageDlg::Afficher("Etes-vous sûr de vouloir supprimer cet associé ? ", mtConfirmation, mbYesNo) != mrYes) return;
  // Removes the partner's line from this distribution; the partner's own file is not deleted by
  // this statement.
  KELBdd::ExecuterSQL("DB_D_COMPTA", Format("DELETE FROM LIGNE_DIVIDENDE WHERE LD_CODE = %d", FLignes[static_cast<size_t>(r)].LdCode));
  RafraichirTotaux();
}

void TFormDistribDividendeDetail::RecupererAssocies() {
  TAttente attente("AttenteRecupAss");
  attente.SurTraitement = [this](TAttente* A) { RecupererAssociesAttente(A); };
  attente.Executer();
}

void TFormDistribDividendeDetail::RecupererAssociesAttente(TAttente* Attente) {
  // The interest of the lines is the one booked on the ICC date as typed.
  TDateTime icc = 0;
  // Checked before the partners are chosen, because the new lines need this date at the end. The
  // date comes from the screen, so a day that has not been stored yet counts too.
  if (!LireDateTexteDiv(QString::fromStdString(Trim(EditJourICC->text().toStdString())) + LabelMoisICC->text(), icc)) {
    KelMessageDlg::Afficher("Veuillez saisir une date d'écriture des ICC valide !", mtError, mbOKSeul);
    EditJourICC->setFocus();
    return;
  }
  if (Attente != nullptr) Attente->SetTexte("Traitement des associés...");
  std::vector<int32_t> ass, usu;
  // Partners already in the distribution are sorted into two lists: a line with a UsuCode goes
  // into usu under that code, any other into ass under its AssCode.
  for (const TLigneDistribAffichee& l : FLignes) (l.UsuCode != 0 ? usu : ass).push_back(l.UsuCode != 0 ? l.UsuCode : l.AssCode);
  // The dialog receives the present partners, and the same two lists are used afterwards as the
  // choice made. A cancelled dialog or an empty choice leaves the distribution unchanged.
  if (!SelectionAssocies->AfficherFeuille(ass, usu) || (ass.empty() && usu.empty())) return;
  if (Attente != nullptr) Attente->SetTexte("Traitement des icc...");
  AjouterLignesDividende(CodeDividende, ass, usu, icc);
  RafraichirTotaux();
  if (Nombre(EditNbPart->text()) != 0)
    RecalculerSSIFenetre();
  else
    KelMessageDlg::Afficher("Veuillez renseigner le nombre de parts !", mtConfirmation, mbOKSeul);
}

void TFormDistribDividendeDetail::MontrerCalculSSI(bool Montrer) {
  BtnCalculSSI->setVisible(Montrer);
  if (ImageCalculSSI != nullptr) ImageCalculSSI->setVisible(Montrer);
}

void TFormDistribDividendeDetail::KeyDown(QKeyEvent* Event) {
  // The shortcut acts only while the count is locked; otherwise the key goes on to the base class.
  if ((Event->modifiers() & Qt::ControlModifier) && Event->key() == Qt::Key_F2 && !EditNbPart->isEnabled()) {
    FNbPartForce = true;
    // Must come before setFocus: it is this refresh that enables the field, and a disabled widget
    // cannot take the focus.
    RafraichirTotaux();
    EditNbPart->setFocus();
    Event->accept();
    return;
  }
  TFicheBDD::KeyDown(Event);
}

void TFormDistribDividendeDetail::OuvrirAssocies() {
  {
    TFormAssocie associes(this);
    associes.AfficherFeuille();
  }
  // Shares, names and statuses may have changed there: the lines read again before the SSI parts.
  RafraichirTotaux();
  // Run whatever the share count, as changes made in the partners' window can alter the SSI parts.
  RecalculerSSIFenetre();
}

void TFormDistribDividendeDetail::EditerDistribution() {
  // Checks and stores the rate as it stands in the field before the edition is prepared; a refusal
  // ends here, with the focus back on the field.
  if (!SortieTaux()) return;
  if (Nombre(EditNbPart->text()) == 0) {
    KelMessageDlg::Afficher("Le nombre total de parts ou actions est nul", mtWarning, mbOKSeul);
    return;
  }
  // Brings the SSI up to date first, so that the edition shows the same amounts as the grid.
  RecalculerSSIFenetre();
  PrevisualiserEdition(CodeDividende);
}

void TFormDistribDividendeDetail::Commenter() {
  if (Nombre(EditNbPart->text()) != 0) RecalculerSSIFenetre();
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete("DB_D_COMPTA", Format("SELECT DIV_COMMENTAIRE FROM DIVIDENDE WHERE DIV_CODE = %d", CodeDividende));
  const std::string texte = q->Eof() ? std::string() : q->FieldByName("DIV_COMMENTAIRE").AsString();
  TFormEditeurRTFEtendu editeur(this);
  editeur.ModeUtilisation = TModeUtilisation::tmuSansFichier;
  editeur.setWindowTitle("Commentaire distribution des dividendes");
  if (!Trim(texte).empty()) {
    try {
      editeur.SetTexteRTF(texte);
    } catch (const std::exception&) {
      // A comment that is no RTF opens empty; it is replaced only when a new text is written.
    }
  }
  // Read back from the editor, which may write the RTF differently from the stored text. Comparing
  // two texts from the same editor shows whether the user really changed something.
  const std::string avant = editeur.TexteRTF();
  ExecuterModal(editeur);
  const std::string apres = editeur.TexteRTF();
  // Nothing is written when the editor reports an incorrect text or when the comment is unchanged.
  if (!editeur.TexteRTFCorrecte || apres == avant) return;
  EcrireChamp("DIV_COMMENTAIRE", LitDiv().Texte(apres));
}

void TFormDistribDividendeDetail::Fermeture() {
  if (Nombre(EditNbPart->text()) != 0) RecalculerSSIFenetre();
}

// Reads the stored date, not the one in the field, so a date that was refused has no effect. 0
// means no date, which the callers test for; floor drops the time of day.
TDateTime TFormDistribDividendeDetail::Paiement() const {
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete("DB_D_COMPTA", Format("SELECT DIV_PAIEMENT FROM DIVIDENDE WHERE DIV_CODE = %d", CodeDividende));
  return q->Eof() || q->FieldByName("DIV_PAIEMENT").IsNull() ? 0 : std::floor(q->FieldByName("DIV_PAIEMENT").AsDateTime());
}

void TFormDistribDividendeDetail::RafraichirMenus2777() {
  const TDateTime p = Paiement();
  const TEntrees2777 e = p == 0 ? TEntrees2777{} : Entrees2777(p);
  ActionCerfa2777Avant->setVisible(e.Cerfa2777Avant);
  ActionCerfa2777D->setVisible(e.Cerfa2777DAvant);
  ActionCerfa2777Apres->setVisible(e.Cerfa2777Apres);
  for (QAction* a : {ActionCerfa2777Avant, ActionCerfa2777D, ActionCerfa2777Apres}) a->setEnabled(e.Actives);
  BtnEDI->setVisible(!ConnexionCollaborateur().AccesClientComptaEntWeb());
  // The date is tested first, so CodeTotal2777 is not called with the 0 that stands for no date.
  BtnEDI->setEnabled(p != 0 && !CodeTotal2777(p).empty());
  int a = 0, m = 0, j = 0;
  if (p != 0) DecodeDate(p, a, m, j);
  // The month stays at 0 when there is no payment date, so the notice is shown for January
  // payments alone.
  LabelInfoEDI->setVisible(m == 1);
}

void TFormDistribDividendeDetail::Generer2777() {
  const TDateTime p = Paiement();
  if (p == 0) {
    KelMessageDlg::Afficher("La date de paiement doit être renseignée !", mtWarning, mbOKSeul);
    return;
  }
  const Currency montant = EditMontant->Montant();
  if (montant < Currency()) {
    KelMessageDlg::Afficher("Le montant des dividendes total attribué est inférieur à 0 !", mtWarning, mbOKSeul);
    return;
  }
  // A zero amount is only a warning that the user may pass, whereas a negative one is refused
  // above.
  if (montant == Currency() &&
      KelMessageDlg::Afficher("Le montant des dividendes total attribué est égale à 0 !\r\nVoulez-vous tout de même continuer ? ",
                              mtWarning, mbOKCancel) != mrOk)
    return;
  if (FLignes.empty()) {
    KelMessageDlg::Afficher("Vous devez récupérer les associés concernés !", mtWarning, mbOKSeul);
    return;
  }
  const Currency ecart = KELFormater::ArrondiMonnetaire(montant - TotalAttribueDistribution(CodeDividende));
  // The gap is tested in both directions, up to 0.05 included: for 1000.00 entered, 999.95
  // attributed passes and 999.94 is refused.
  if ((ecart < Currency() ? -ecart : ecart) > Currency::DepuisDouble(0.05)) {
    KelMessageDlg::Afficher("Il y a un écart au niveau des montants !", mtWarning, mbOKSeul);
    return;
  }
  // Chooses the question and is passed on to the generation, so that what is replaced is what the
  // user agreed to.
  const bool existe = NombreValeursRCM(p) > 0;
  const std::string question =
      existe ? "Il existe déjà une génération 2777 pour la date de paiement renseignée.\r\nVoulez-vous écraser la génération 2777 ?\r\n"
               "Cette opération va supprimer tous les montants saisis et réinitialiser les champs calculés \r\n(Prélèvements "
               "forfaitaires / Bénéfices étrangers / Non-résidents / Prélèvements sociaux)"
             : "Voulez-vous générer la déclaration 2777 pour la date de paiement renseignée ?";
  if (KelMessageDlg::Afficher(question, mtConfirmation, mbOKCancel) != mrOk) return;
  // Now() without its time of day, that is today's date.
  const std::string refus = GenererEntete2777(CodeDividende, existe, std::floor(Now()));
  if (!refus.empty()) {
    KelMessageDlg::Afficher(refus, mtWarning, mbOKSeul);
    return;
  }
  KelMessageDlg::Afficher("Génération terminée !", mtInformation, mbOKSeul);
  RafraichirMenus2777();
}

void TFormDistribDividendeDetail::Apercu2777(bool Abrege) {
  const TDateTime p = Paiement();
  // Comes before Calculer2777, so that the form is worked out from up-to-date SSI parts.
  RecalculerSSIFenetre();
  const std::vector<TInformationCERFA> pages = Calculer2777(CodeDividende, Abrege);
  // Both members are read later by the preview's hooks and buttons, so they must be set before
  // MontrerApercu.
  DateDePaiement = PrefixeRCM(p);
  Notice2777D = Abrege;
  TPrevisualisation& apercu = *FPrevisualisation;
  // The switch to the full form is offered only from the abridged one, and for payments from 1
  // September 2018 on.
  apercu.BitBtnAvance(1)->setVisible(Abrege && p > EncodeDate(2018, 8, 31));
  apercu.ETitreEtatGED("Cerfa 2777 au " + DateDePaiement);
  apercu.SetWindowState(Qt::WindowMaximized);
  // Drops the pages of the previous preview; otherwise the new ones would be added after them.
  apercu.ViderListeEtats();
  for (const TInformationCERFA& page : pages) {
    // A negative vintage means that the page does not impose one, so the one known for its
    // template is taken.
    const int32_t millesime = page.CERFA_MILLESIME >= 0 ? page.CERFA_MILLESIME : MillesimeEtats(page.CERFA_VRE);
    // The document is described by one text in three parts separated by semicolons: template path,
    // database and table. Vintage 2019 and template 2777_P1 give a path ending in
    // "/2019/2777_P1.vre".
    apercu.AjouterEtat(page.CERFA_NOM, ParametrageCommun().RepEtat + "/" + std::to_string(millesime) + "/" + page.CERFA_VRE + ".vre;" +
                                           page.CERFA_BASE + ";" + page.CERFA_TABLE);
  }
  MontrerApercu(apercu);
  RafraichirMenus2777();
}

void TFormDistribDividendeDetail::VersionComplete2777() {
  if (KelMessageDlg::Afficher("Avertissement : Si nécessité d'indiquer d'autres revenus sur le mois en cours, l'accès à l'imprimé 2777 "
                              "version complète deviendra l'aperçu par défaut.",
                              mtConfirmation, mbYesNo) != mrYes)
    return;
  // Asked from a preview already on screen, so MontrerApercu reloads its documents instead of
  // opening it again. The button that led here is hidden, since the form is no longer the abridged
  // one.
  Apercu2777(false);
}

void TFormDistribDividendeDetail::PreparerReports(TFormPrev& Moniteur) {
  TListeImpressionVRE& liste = Moniteur.ListeImpressionVRE();
  for (int i = 0; i < liste.Count(); ++i) {
    TListeComposants& composants = liste.Elements(i).IVRE->Composants();
    // Components are numbered from 1 to NbComposants() inclusive, unlike the print list above,
    // which starts at 0.
    for (int c = 1; c <= composants.NbComposants(); ++c)
      if (auto* calcul = dynamic_cast<TCCalcul*>(composants.LComposant(c)); calcul && calcul->Code().find("REPORT=") != std::string::npos)
        calcul->SurCalculer = [this](TCChampDynamique& Champ) {
          // The table is opened for each calculation and goes away with the closure's scope, so no
          // cursor on RCM_CERFA stays open between two fields.
          TKELTable t;
          t.SetDatabaseName("DB_D_COMPTA");
          t.SetTableName("RCM_CERFA");
          t.Open();
          EnregistrerReport(Champ, t, "RCM_CODE", DateDePaiement);
        };
  }
}

void TFormDistribDividendeDetail::PreparerPage(TFormPrev& Moniteur) {
  RemplacerDieseEtats(Moniteur.ListeImpressionVRE(), DateDePaiement);
}

void TFormDistribDividendeDetail::PaiementEDI() {
  {
    // The company number is checked before anything is recalculated, and the block ends the query
    // before the rest runs. A file that is not found is checked as an empty number.
    auto q = KELBdd::CreerRequete("DB_C_COMMUN", "SELECT DOS_SIREN FROM DOSSIER WHERE DOS_CODE = :C", false);
    q->ParamByName("C").SetAsString(CodeDossierEnCours());
    q->Open();
    const std::string refus = ControlerSirenEDI2777(q->Eof() ? std::string() : q->FieldByName("DOS_SIREN").AsString());
    if (!refus.empty()) {
      KelMessageDlg::Afficher(refus, mtWarning, mbOKSeul);
      return;
    }
  }
  RecalculerSSIFenetre();
  const TDateTime p = Paiement();
  const TParametresEDIPaiement2777 v = ParametresEDIPaiement2777(p, FinExercice());
  TFormEDIPAYE f(this);
  f.TypGen = v.TypGen;
  f.Cerfa2777 = v.Cerfa2777;
  f.DateGen = v.DateGen;
  f.DateFin = v.DateFin;
  f.APayer = Currency::DepuisDouble(v.APayer);
  // Stays 0 for payments up to 31 December 2015 and when there is no page. Otherwise the first
  // page of the full form gives the vintage, with the same fallback for a negative value as in
  // Apercu2777.
  f.MilEtat = 0;
  if (p > EncodeDate(2015, 12, 31)) {
    const std::vector<TInformationCERFA> complet = PagesCERFA2777(p, false);
    if (!complet.empty())
      f.MilEtat = complet.front().CERFA_MILLESIME >= 0 ? complet.front().CERFA_MILLESIME : MillesimeEtats(complet.front().CERFA_VRE);
  }
  MontrerEDIPAYE(f);
}

}  // namespace kel
