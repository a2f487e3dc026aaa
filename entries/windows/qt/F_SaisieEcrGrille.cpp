/*
 * Drives the window in which accounting entries are keyed line by line, on Qt 6 Widgets. The form
 * owns the widgets while FLogique holds the rules and the sheet, a TMemTable that the grid
 * displays directly; the logic calls back into the form to show amounts, labels and columns. A key
 * goes from the grid to SurTouche (ToucheGrille), then to the grid's own handling if not consumed,
 * then to ApresTouche. Posting a row only raises FNouvelleLigneAFaire, and ApresTouche appends the
 * next row once the key is finished. Header texts must reach the logic through EnTeteVersLogique
 * before a load, and an open cell editor is closed before a command reads the row.
 */
#include "entries/windows/qt/F_SaisieEcrGrille.h"
#include "ui/qt/TFormHintFenetre.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QStyle>
#include <QPushButton>
#include <algorithm>
#include <QVBoxLayout>

#include "data/memtable/MemTable.h"
#include "ui/qt/ChoixEnreg.h"
#include "data/KELBdd.h"
#include "platformlink/U_Paniere.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/Monnaies.h"
#include "dossier/LancementProgrammes.h"
#include "entries/forms/FenetresSaisie.h"
#include "entries/forms/qt/F_SaisieEcr.h"
#include "entries/forms/qt/F_CollerEcriture.h"
#include "entries/forms/qt/F_Journal.h"
#include "entries/forms/qt/F_ModifDteJnl.h"
#include <QMouseEvent>
#include "entries/forms/qt/MenuOffresORI.h"
#include "entries/forms/qt/F_NoteEcriture.h"
#include "entries/forms/qt/F_RechercheSomme.h"
#include "accounting/Analytique.h"
#include "accounting/PlanComptableListe.h"
#include "dossier/context/ContexteEcritures.h"
#include "entries/forms/qt/F_SelectionSomme.h"
#include "foundation/log/EGestion.h"
#include "dossier/DataModuleBDDCommun.h"
#include "platformlink/U_AjoutDocumentGED.h"
#include "foundation/KELParametre.h"
#include "dossier/context/ParametresDossier.h"
#include "ui/qt/menucompta/F_MenuCompta.h"
#include "platformlink/U_KelFact.h"
#include "platformlink/qt/TFormVisuPanierePDF.h"
#include "vat/qt/F_ChoixDateEcrTVA.h"
#include <QScreen>
#include "platformlink/qt/F_AjoutDocumentGED.h"
#include "entries/engine/IGenererEcriture.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELLog.h"
#include "foundation/KELRegistre.h"
#include "ui/qt/EditListe.h"
#include "ui/qt/GrandLivreRevision.h"
#include "ui/qt/UtilsDiversQt.h"
#include "foundation/log/U_KELException.h"

namespace kel {

// ---- The grid ------------------------------------------------------------------------------------------------

namespace {

// Nothing leaves an event's handler: a business refusal is told as a warning, any other failure in the error box,
// the form staying as it stands; a stop already told says nothing more.
template <class F>
auto Servir(F&& Action, decltype(Action()) SiEchec) -> decltype(Action()) {
  // The clauses are tried from top to bottom, so EAbort has to stay ahead of the general clause to
  // remain silent. On each handled failure SiEchec is returned; the event handlers here pass true,
  // so a key whose handling failed counts as consumed and is not handled a second time by the base
  // class.
  try {
    return Action();
  } catch (const EAbort&) {
  } catch (const EGestion& e) {
    KelMessageDlg::Afficher(e.Message(), mtWarning, mbOKSeul);
  } catch (const std::exception& e) {
    KelMessageDlg::Afficher(MessageException(e), mtError, mbOKSeul);
  }
  return SiEchec;
}

}  // namespace

// SurEntree runs after the base class has taken the focus, so its callback finds the grid already
// focused.
void TGrilleSaisieEcr::focusInEvent(QFocusEvent* Event) {
  TDbGridSaisie::focusInEvent(Event);
  if (SurEntree) SurEntree();
}

// SurTouche gets the key first and returning true keeps it from the base grid. ApresTouche runs on
// both paths, because a consumed key such as the one that balances a line can also ask for a new
// row. Each step has its own Servir call, so a failure in the key's handling still lets
// ApresTouche restore the editing options.
void TGrilleSaisieEcr::keyPressEvent(QKeyEvent* Event) {
  // A refused row stays in edit; the acceptance has said why.
  if (Servir([&] { return SurTouche && SurTouche(*Event); }, true)) {
    Event->accept();
    if (ApresTouche) Servir([&] { ApresTouche(); return true; }, true);
    return;
  }
  Servir([&] { TDbGridSaisie::keyPressEvent(Event); return true; }, true);
  if (ApresTouche) Servir([&] { ApresTouche(); return true; }, true);
}

// The Ctrl branch commits an open editor before setCurrentIndex moves the row; otherwise the typed
// value would still be pending when the row changes. The base class is not called there, so its
// normal press handling does not run. A click outside the rows gives an invalid index and leaves
// the current row alone.
void TGrilleSaisieEcr::mousePressEvent(QMouseEvent* Event) {
  // Ctrl+click picks entries: the row becomes current, no cell opens.
  if (Event->button() == Qt::LeftButton && (Event->modifiers() & Qt::ControlModifier)) {
    if (EditionEnCours()) ValiderEdit(0, Qt::NoModifier);
    const QModelIndex index = indexAt(Event->position().toPoint());
    if (index.isValid()) setCurrentIndex(index);
    Event->accept();
    return;
  }
  TDbGridSaisie::mousePressEvent(Event);
}

// The callback waits for the release, when the press has already made the clicked row current;
// ClicGaucheGrille reads the entry code from that current row. Releasing over empty space below
// the rows calls nothing.
void TGrilleSaisieEcr::mouseReleaseEvent(QMouseEvent* Event) {
  TDbGridSaisie::mouseReleaseEvent(Event);
  if (Event->button() == Qt::LeftButton && SurClicGauche && indexAt(Event->position().toPoint()).isValid())
    SurClicGauche(Event->modifiers());
}

// While a cell editor has the focus its keys come through here and not through keyPressEvent, so
// the same sequence is repeated: SurTouche, the base grid, ApresTouche. The result of the base
// filter is kept in r and returned after ApresTouche, since it tells Qt whether the editor still
// gets the event.
bool TGrilleSaisieEcr::eventFilter(QObject* Objet, QEvent* Event) {
  if (Event->type() == QEvent::KeyPress &&
      Servir([&] { return SurTouche && SurTouche(*static_cast<QKeyEvent*>(Event)); }, true)) {
    if (ApresTouche) Servir([&] { ApresTouche(); return true; }, true);
    return true;
  }
  const bool r = Servir([&] { return TDbGridSaisie::eventFilter(Objet, Event); }, true);
  if (Event->type() == QEvent::KeyPress && ApresTouche) Servir([&] { ApresTouche(); return true; }, true);
  return r;
}

// ---- The window ------------------------------------------------------------------------------------------------

TFormSaisieEcrGrille::TFormSaisieEcrGrille(QWidget* Parent)
    : TFormSaisieEcrGrille(Parent, CreerGenerateurSaisieGrille(), TReglagesSaisieGrille::LireDossier()) {}

// FLogique is created in the initialiser list because Construire reads its years, settings,
// separator and sheet. It receives this form as its view before the body has created the widgets.
// The other constructor delegates here with the dossier's generator and settings; this one takes
// them from the caller.
TFormSaisieEcrGrille::TFormSaisieEcrGrille(QWidget* Parent, std::unique_ptr<IGenererEcriture> Generateur,
                                           const TReglagesSaisieGrille& Reglages)
    : TFicheMacro(Parent),
      FLogique(std::make_unique<TSaisieEcrGrille>(*this, std::move(Generateur), Reglages)),
      FSource(std::make_unique<TDataSource>()) {
  setObjectName("FormSaisieEcrGrille");
  // Construire comes before the calls that follow, which rely on the widgets. The poster set next
  // uses a queued call: the function runs later, from the event loop of the thread that owns this
  // window, and Qt drops it if the window is destroyed first.
  Construire();
  // The duplicate-piece workers' results come back to this window's thread.
  FLogique->DefinirPosteurDoublon(
      [this](std::function<void()> Appel) { QMetaObject::invokeMethod(this, std::move(Appel), Qt::QueuedConnection); });
  ApresCreation();
}

// The child widgets are deleted by the QWidget base destructor, after the unique_ptr members of
// this class are gone. The grid is therefore detached from FSource, and FSource from the sheet,
// while all three still exist. The focus connection hangs on qApp and is cut first, because
// destroying widgets can move the focus and would run its lambda on a half-destroyed form.
TFormSaisieEcrGrille::~TFormSaisieEcrGrille() {
  DesabonnerGL();
  disconnect(FConnexionFocus);
  DbGridSaisie->SetDataSource(nullptr);
  FSource->SetDataSet(nullptr);
}

// Builds the widgets from top to bottom, wiring each one as it goes. The order matters where one
// part reads another: the columns exist before their visibility is set, the sheet is attached
// before the callbacks that read it can run, and scrolling is switched on in the logic at the very
// end.
void TFormSaisieEcrGrille::Construire() {
  auto* l = new QVBoxLayout(this);
  LabelModule = new QLabel("Saisie comptable", this);
  LabelModule->setObjectName("LabelModule");
  LabelModule->setVisible(false);
  l->addWidget(LabelModule);
  // The dossier: its code and name (which open its record), its exercise and its revision date.
  auto* enteteDossier = new QHBoxLayout;
  LabelCodeDossier = new QLabel(this);
  LabelCodeDossier->setObjectName("LabelCodeDossier");
  LabelRS = new QLabel(this);
  LabelRS->setObjectName("LabelRS");
  LabelDateDossier = new QLabel(this);
  LabelDateDossier->setObjectName("LabelDateDossier");
  LabelDateRevision = new QLabel(this);
  LabelDateRevision->setObjectName("LabelDateRevision");
  for (QLabel* e : {LabelCodeDossier, LabelRS, LabelDateDossier, LabelDateRevision}) enteteDossier->addWidget(e);
  enteteDossier->addStretch(1);
  // A QLabel has no clicked signal, so the form filters the events of these two labels and
  // FiltrerEvenement turns a mouse release into LabelRSAncClick.
  for (QLabel* e : {LabelCodeDossier, LabelRS}) e->installEventFilter(this);
  l->addLayout(enteteDossier);
  auto* haut = new QHBoxLayout;
  l->addLayout(haut);
  EditJournal = new TEditListe(this);
  EditJournal->setObjectName("EditJournal");
  EditJournal->SetMaxCarCode(4);
  EditJournal->setToolTip(QString::fromUtf8("Touche bas pour ouvrir la liste des journaux"));
  ComboBoxMois = new QComboBox(this);
  ComboBoxMois->setObjectName("ComboBoxMois");
  ComboBoxMois->setEditable(true);
  // The format pads to two digits, so 1 gives "01" and 12 gives "12"; picking from the list thus
  // yields the two characters that send the focus on to the year. Qt selects the first item added
  // to an empty box, hence the index put back to -1 afterwards.
  for (int m = 1; m <= 12; ++m) ComboBoxMois->addItem(QString::fromStdString(Format("%.2d", m)));
  ComboBoxMois->setCurrentIndex(-1);
  // "1" typed stays "1": no completion to "10", which would also move on to the year.
  ComboBoxMois->setCompleter(nullptr);
  ComboBoxAnnee = new QComboBox(this);
  ComboBoxAnnee->setObjectName("ComboBoxAnnee");
  ComboBoxAnnee->setEditable(true);
  // Likewise "2" does not become the first year of the list and move on: every year can be typed.
  ComboBoxAnnee->setCompleter(nullptr);
  for (int32_t a : FLogique->Annees()) ComboBoxAnnee->addItem(QString::number(a));
  ComboBoxAnnee->setCurrentIndex(-1);
  // The limits match the automatic moves further down, where two characters leave the month box
  // and four leave the year box.
  ComboBoxMois->lineEdit()->setMaxLength(2);
  ComboBoxAnnee->lineEdit()->setMaxLength(4);
  // The header validated: the month loaded, the collaborator's session recorded on the journal.
  BitBtnValiderJnl = new QPushButton(QString::fromUtf8("Valider"), this);
  BitBtnValiderJnl->setObjectName("BitBtnValiderJnl");
  BitBtnValiderJnl->setToolTip(QString::fromUtf8("Saisie d'une écriture"));
  // In a QDialog an auto-default button can be pressed by Enter typed in another field. It is
  // switched off because Enter in the header boxes has its own meaning in FiltrerEvenement.
  BitBtnValiderJnl->setAutoDefault(false);
  connect(BitBtnValiderJnl, &QPushButton::clicked, this, [this] { Servir([this] { ValiderJournalClic(); return true; }, true); });
  LabelNP1 = new QLabel("N+1", this);
  LabelNP1->setVisible(false);
  LabelJournal = new QLabel(this);
  XPBitBtnChoixJnl = new QPushButton("...", this);
  XPBitBtnChoixJnl->setObjectName("XPBitBtnChoixJnl");
  // Without a focus policy, a click on this button does not take the focus from the journal box.
  // If it did, the box's FocusOut would take or refuse the typed code, or schedule the chooser,
  // before the click was handled.
  XPBitBtnChoixJnl->setFocusPolicy(Qt::NoFocus);
  connect(XPBitBtnChoixJnl, &QPushButton::clicked, this, [this] { ChoisirJournal(); });
  BitBtnJournaux = new QPushButton(QString::fromUtf8("Journaux"), this);
  BitBtnJournaux->setObjectName("BitBtnJournaux");
  BitBtnJournaux->setToolTip("Gestion des journaux");
  BitBtnJournaux->setFocusPolicy(Qt::NoFocus);
  connect(BitBtnJournaux, &QPushButton::clicked, this, [this] {
    FenetresSaisie().AfficherJournal(Trim(EditJournal->text().toStdString()));
    // The journal's settings may have changed: it is taken again from the table read anew.
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL()});
    if (!Trim(EditJournal->text().toStdString()).empty()) QuitterEditJournal();
  });
  BitBtnEcrType = new QPushButton(QString::fromUtf8("Ecr. &tp."), this);
  BitBtnEcrType->setObjectName("BitBtnEcrType");
  BitBtnEcrType->setFocusPolicy(Qt::NoFocus);
  connect(BitBtnEcrType, &QPushButton::clicked, this, [this] { EcritureTypeClic(); });
  BitBtnContr = new QPushButton(QString::fromUtf8("Cont&r."), this);
  BitBtnContr->setObjectName("BitBtnContr");
  BitBtnContr->setFocusPolicy(Qt::NoFocus);
  connect(BitBtnContr, &QPushButton::clicked, this, [this] { ContrepartieClic(); });
  haut->addWidget(EditJournal);
  haut->addWidget(XPBitBtnChoixJnl);
  haut->addWidget(BitBtnJournaux);
  haut->addWidget(ComboBoxMois);
  haut->addWidget(ComboBoxAnnee);
  haut->addWidget(BitBtnValiderJnl);
  haut->addWidget(LabelNP1);
  haut->addWidget(LabelJournal, 1);
  // In a dossier of several currencies an entry's currency is that of its first line.
  LabelMonnaieFixe = new QLabel(QString::fromUtf8("La monnaie des écritures n'est pas modifiable. "), this);
  LabelMonnaieFixe->setObjectName("LabelMonnaieFixe");
  LabelMonnaieFixe->setVisible(FLogique->Reglages().MultiDevise);
  haut->addWidget(LabelMonnaieFixe);
  LabelEcritureEnCours = new QLabel(QString::fromUtf8("L'écriture est déjà en cours de modification par  ???"), this);
  LabelEcritureEnCours->setObjectName("LabelEcritureEnCours");
  LabelEcritureEnCours->setStyleSheet("color: red; font-weight: bold");
  LabelEcritureEnCours->setVisible(false);
  haut->addWidget(LabelEcritureEnCours);
  LabelDoublonPiece = new QLabel(QString::fromUtf8("Cette pièce est déjà présente"), this);
  LabelDoublonPiece->setObjectName("LabelDoublonPiece");
  LabelDoublonPiece->setStyleSheet("color: red; font-weight: bold");
  LabelDoublonPiece->setVisible(false);
  haut->addWidget(LabelDoublonPiece);
  LabelMasque = new QLabel(this);
  LabelMasque->setObjectName("LabelMasque");
  LabelMasque->setVisible(false);
  haut->addWidget(LabelMasque);
  LabelBorJourDif = new QLabel(QString::fromUtf8("Présence de plusieurs jours dans la même écriture non préconisée par le FEC !"), this);
  LabelBorJourDif->setObjectName("LabelBorJourDif");
  LabelBorJourDif->setVisible(false);
  haut->addWidget(LabelBorJourDif);
  ContexteBorJourDif = new TContexte(this);
  ContexteBorJourDif->setToolTip(QString::fromUtf8(
      "La saisie sur un journal en mode bordereau permet d'avoir des lignes d'écriture dont le jour est différent.\r\n"
      "Mais cette possibilité n'est pas préconisée par la norme FEC A47."));
  ContexteBorJourDif->setVisible(false);
  haut->addWidget(ContexteBorJourDif);
  haut->addWidget(BitBtnEcrType);
  haut->addWidget(BitBtnContr);
  BtnResultatPrecedent = new QPushButton(QString::fromUtf8("Résultat précédent Ctrl+Haut"), this);
  BtnResultatPrecedent->setObjectName("BtnResultatPrecedent");
  BtnResultatSuivant = new QPushButton(QString::fromUtf8("Résultat suivant Ctrl+Bas"), this);
  BtnResultatSuivant->setObjectName("BtnResultatSuivant");
  LabelResultatRecherche = new QLabel(this);
  LabelResultatRecherche->setObjectName("LabelResultatRecherche");
  for (QPushButton* b : {BtnResultatPrecedent, BtnResultatSuivant}) {
    b->setEnabled(false);
    b->setFocusPolicy(Qt::NoFocus);
  }
  // The two buttons ask for the neighbour of the current result, the same request as Ctrl+Up and
  // Ctrl+Down. They stay disabled until the logic reports, through AfficherRecherche, that a
  // previous or next result exists.
  connect(BtnResultatPrecedent, &QPushButton::clicked, this,
          [this] { FLogique->AfficherResultatRecherche(FLogique->IdxRecherche() - 1); });
  connect(BtnResultatSuivant, &QPushButton::clicked, this,
          [this] { FLogique->AfficherResultatRecherche(FLogique->IdxRecherche() + 1); });
  EditRecherche = new QLineEdit(this);
  EditRecherche->setObjectName("EditRecherche");
  EditRecherche->installEventFilter(this);
  // The position of each label is its search type: TypeRecherche casts the index of the checked
  // button to TTypeRecherche, and RechercherCellule checks the button whose index is the type.
  // Reordering these texts without the enumeration would search the wrong field.
  const char* types[] = {"Date", "Pièce", "N° de compte", "Libellé", "Somme", "Facture"};
  for (int i = 0; i < 6; ++i) {
    RadioRecherche[i] = new QRadioButton(QString::fromUtf8(types[i]), this);
    RadioRecherche[i]->setFocusPolicy(Qt::NoFocus);
  }
  RadioRecherche[0]->setChecked(true);
  TimerRecherche = new QTimer(this);
  TimerRecherche->setSingleShot(true);
  // RelancerRecherche stops and restarts this single-shot timer at each text change, so typing
  // four characters quickly runs one search, half a second after the last of them.
  TimerRecherche->setInterval(500);
  connect(TimerRecherche, &QTimer::timeout, this, [this] { LancerRecherche(); });
  connect(EditRecherche, &QLineEdit::textChanged, this, [this] { RelancerRecherche(true); });
  haut->addWidget(EditRecherche);
  for (QRadioButton* r : RadioRecherche) haut->addWidget(r);
  haut->addWidget(BtnResultatPrecedent);
  haut->addWidget(LabelResultatRecherche);
  haut->addWidget(BtnResultatSuivant);

  DbGridSaisie = new TGrilleSaisieEcr(this);
  DbGridSaisie->setObjectName("DbGridSaisie");
  // Every column a journal's layout may name; the layout orders and shows them once a journal is chosen.
  // The pivot amounts titled with the word of the dossier's currency.
  const std::string monnaie = LibelleMonnaie(MonnaieDossier());
  // In each pair the first text is a field of the sheet and the second its title. The rules of
  // this form compare field names, not titles or positions, since a journal's layout can reorder
  // the columns; a title may change freely, a field name only together with those comparisons.
  DbGridSaisie->Columns() = {
      {"JNL_CODE", "Journal"},      {"LE_JOUR", "Jour"},           {"ECR_MOIS", "Mois"},
      {"ECR_ANNEE", "Année"},       {"LE_PIECE", "Pièce"},         {"LE_FACTURE", "N° Facture"},
      {"CPT_CODE", "Compte"},       {"ECR_MON", "D."},             {"TVA_CODE", "Code TVA"},
      {"LE_LIB", "Libellé"},        {"LE_DEB_ORG", "Débit"},       {"LE_CRE_ORG", "Crédit"},
      {"LE_TAUX", "Taux"},          {"TMP_LE_DEB_PIV", "Débit " + monnaie}, {"TMP_LE_CRE_PIV", "Crédit " + monnaie},
      {"LE_QTE", "Qte. 1"},         {"UN_CODE", "U. 1"},           {"LE_QTE2", "Qte. 2"},
      {"UN_CODE2", "U. 2"},         {"CPT_LIB", "Intitulé"},       {"ECR_EXT", "Ext."},
      {"TMP_LET", "Lettrage"},      {"ECH_DATE", "Echéance"},      {"LE_REGL", "R."},
      {"TMP_NOTE", "Nte"},          {"TMP_GED", "G."},             {"ECR_VERIF", "V."}};
  for (TColumn& c : DbGridSaisie->Columns())
    c.Visible = c.FieldName == "LE_JOUR" || c.FieldName == "LE_PIECE" || c.FieldName == "CPT_CODE" ||
                c.FieldName == "LE_LIB" || c.FieldName == "LE_DEB_ORG" || c.FieldName == "LE_CRE_ORG" ||
                c.FieldName == "TMP_LET" || c.FieldName == "ECR_VERIF";
  // This is only the starting set. AdapterColonnesPeriode later inserts or erases the journal,
  // month and year, and AfficherColonnesCompte does so for the VAT code, payment mode and due date
  // according to the account.
  DbGridSaisie->ColonnesLectureSeule = {"JNL_CODE", "ECR_MOIS", "ECR_ANNEE", "TMP_LET",  "ECR_VERIF", "CPT_LIB",
                                        "ECR_EXT",  "TMP_NOTE", "TMP_GED",   "TMP_LE_DEB_PIV", "TMP_LE_CRE_PIV"};
  DbGridSaisie->Champs.ChampCpt = {"CPT_CODE"};
  DbGridSaisie->Champs.ChampMt = {"LE_DEB_ORG", "LE_CRE_ORG"};
  DbGridSaisie->Champs.ChampJnl = {"JNL_CODE"};
  DbGridSaisie->Champs.ChampLst = {"TVA_CODE", "UN_CODE", "UN_CODE2", "LE_REGL", "ECR_MON"};
  DbGridSaisie->Champs.ChampTx = {"LE_TAUX"};
  DbGridSaisie->Champs.ChampDate = {"ECH_DATE"};
  // The list editors offer what the row allows (the journal editor lists the journals itself); an empty unit
  // takes the first one.
  DbGridSaisie->SurAvantAfficherEdit = [this](QLineEdit& Edit, const std::string& Champ) {
    // An editor that is not a TEditListe, such as the plain text one, gives a null cast and is
    // left as it is.
    auto* liste = dynamic_cast<TEditListe*>(&Edit);
    if (!liste || Champ == "JNL_CODE") return;
    const TSaisieEcrGrille::TListeEditeur l = FLogique->ListeEditeur(Champ);
    liste->SetListeCode(l.Codes);
    liste->SetListeLibelle(l.Libelles);
    if ((Champ == "UN_CODE" || Champ == "UN_CODE2") && liste->Texte().empty() && !l.Codes.empty())
      liste->SetTexte(l.Codes.front());
  };
  // Its cell editors' keys pass the form's rules (ToucheCellule).
  DbGridSaisie->viewport()->installEventFilter(this);
  // ChampValidation names the column where Enter completes the line, and it moves during entry.
  // SurColonneSuivante and SurEditChange set it to the grid's last active column, or to the debit
  // when the credit is that last column; ColonneRefusee moves it when a line is refused. Code that
  // compares a column with it must therefore read it before it is changed.
  DbGridSaisie->ChampValidation = "LE_CRE_ORG";
  // A line refused by Enter takes the cursor to the column at fault; sent from the debit to the credit, Enter there
  // completes the line again.
  DbGridSaisie->ColonneRefusee = [this] {
    const std::string champ = FLogique->ColonneErreur();
    // A line without amount refused from its credit goes back to the debit, whose Enter then completes it.
    TMemTable& f = FLogique->Feuille();
    if (champ == "LE_CRE_ORG" && ChampColonneCourante() == "LE_CRE_ORG" && f.Active() &&
        f.FieldByName("LE_DEB_ORG").AsCurrency() == Currency() && f.FieldByName("LE_CRE_ORG").AsCurrency() == Currency()) {
      DbGridSaisie->ChampValidation = "LE_DEB_ORG";
      return std::string("LE_DEB_ORG");
    }
    if (champ == "LE_CRE_ORG" && DbGridSaisie->ChampValidation == "LE_DEB_ORG") {
      // The validation column goes back to the last one displayed as active. With a layout ending
      // in the debit then the credit, a line refused on the credit gets LE_CRE_ORG here again. An
      // index of -1, or one past the displayed columns, leaves ChampValidation unchanged.
      const auto cols = DbGridSaisie->Modele()->ColonnesAffichees();
      const int derniere = DbGridSaisie->ChercherDerColActive();
      if (derniere >= 0 && static_cast<size_t>(derniere) < cols.size())
        DbGridSaisie->ChampValidation = cols[static_cast<size_t>(derniere)].FieldName;
    }
    return champ;
  };
  DbGridSaisie->TabSurEntree = true;
  DbGridSaisie->TableCompte = DataModuleBDDCompta().TableCOMPTE();
  DbGridSaisie->AfficherSeparateur = true;
  DbGridSaisie->ChampSeparateur = FLogique->ChampSeparateur();
  DbGridSaisie->ValeurSeparateur = FLogique->ValeurSeparateur();
  DbGridSaisie->AfficherRegSel = true;
  DbGridSaisie->ChampRegSel = "ECR_CODE";
  // Icons of documents, notes, reversals and verified entries; colours of blocked, validated and web entries.
  DbGridSaisie->SetDessinColonne(LignesAffichageGrille());
  DbGridSaisie->SetImageList({"Saisie\\Coche", "Saisie\\Document"});
  // The grid displays the very table the logic edits, through FSource, so there is no second copy
  // of the rows to keep in step. The destructor undoes these two links in reverse order.
  FSource->SetDataSet(&FLogique->Feuille());
  DbGridSaisie->SetDataSource(FSource.get());
  DbGridSaisie->SurValiderEdit = [this](const std::string& Champ, std::string& Valeur, bool& Valider, int& Key,
                                        Qt::KeyboardModifiers&, QObject* Editeur) {
    // The logic works with Windows key codes, so Tab, which has a large value in Qt, becomes 9,
    // and the asterisk 42. Other keys go through with their Qt value. The copy is passed by
    // reference, and a 9 coming back is turned into Key_Tab, which lets the check make the cursor
    // move on.
    int touche = Key == Qt::Key_Asterisk ? 42 : Key == Qt::Key_Tab ? 9 : Key;
    // ValiderCellule receives Valeur by reference and may rewrite it, so the typed text is kept
    // for comparison. After a refusal the editor is refilled only when the two differ; otherwise
    // the operator's text and caret are left untouched.
    const std::string tape = Valeur;
    // An unknown journal is offered for creation: not created, it is refused without a word; created, it is taken.
    if (Champ == "JNL_CODE" && !Trim(Valeur).empty() && ProposerCreationJournal) {
      std::string code = Trim(Valeur);
      if (!ProposerCreationJournal(code)) {
        Valider = false;
        return;
      }
      // The creation gets the code by reference. If it comes back different from the one typed,
      // the journal table is read again before ValiderCellule checks the new code.
      if (code != Trim(Valeur)) KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL()});
      Valeur = code;
    }
    Valider = FLogique->ValiderCellule(Champ, Valeur, touche);
    // A refused value stays in the editor, unless the check changed it.
    if (!Valider && Valeur != tape)
      if (auto* e = qobject_cast<QLineEdit*>(Editeur)) e->setText(QString::fromStdString(Valeur));
    if (touche == 9) Key = Qt::Key_Tab;
  };
  // Enter moving on: the column left runs its rules, then the form chooses where the cursor goes.
  DbGridSaisie->SurColonneSuivante = [this](bool EnAvant, bool Valider, int ColOrg, int& ColDest) {
    // Going backwards, or moving without validation, keeps the destination chosen by the grid and
    // runs no exit rules.
    if (!EnAvant || !Valider) return;
    const auto cols = DbGridSaisie->Modele()->ColonnesAffichees();
    // Gives an empty name for an index outside the displayed columns, so a destination of -1
    // simply matches no field in the comparisons below.
    auto nom = [&cols](int i) { return i >= 0 && static_cast<size_t>(i) < cols.size() ? cols[static_cast<size_t>(i)].FieldName : std::string(); };
    const std::string quittee = nom(ColOrg);
    const bool validation = quittee == DbGridSaisie->ChampValidation;
    if (!validation) FLogique->SortieColonne(quittee);
    // SortieColonne may just have reported a fault, so the column at fault has priority over the
    // normal next one. On the validation column SortieColonne has not been called here, and the
    // flag is passed on to ColonneSuivante so that the logic knows the line is being completed.
    const std::string cible = !FLogique->ColonneErreur().empty()
                                  ? FLogique->ColonneErreur()
                                  : FLogique->ColonneSuivante(quittee, nom(ColDest), validation);
    int i = DbGridSaisie->ChercherColonneParChamp(cible);
    // The month and the year of an entry that keeps its period: the first editable column past them.
    if (cible == nom(ColDest) && FLogique->PeriodeSautee(quittee, cible)) {
      // With day, month, year and piece at positions 0 to 3, leaving the day gives ColDest 1.
      // Position 2 is the year and is passed over, position 3 is the piece and is taken if it is
      // editable. When no column qualifies, the target found above stays.
      for (int c = ColDest + 1; c < static_cast<int>(cols.size()); ++c)
        if (nom(c) != "ECR_MOIS" && nom(c) != "ECR_ANNEE" && !DbGridSaisie->ColonneLectureSeule(c)) {
          i = c;
          break;
        }
    }
    // Moving on to the amounts, the line is completed by Enter in the grid's last active column, or in the debit
    // when the cursor goes there and the credit ends the line.
    if (!validation && FLogique->ColonneErreur().empty() && nom(ColDest) == "LE_DEB_ORG" && quittee != "LE_JOUR" &&
        quittee != "ECR_MOIS" && quittee != "ECR_ANNEE") {
      // Suppose the cursor is going to the debit. If the credit is the last active column, Enter
      // on the debit will complete the line; if the quantity is the last one, Enter will complete
      // it there. Leaving the day, month or year does not touch the validation column.
      const std::string derniere = nom(DbGridSaisie->ChercherDerColActive());
      if (!derniere.empty())
        DbGridSaisie->ChampValidation = cible == "LE_DEB_ORG" && derniere == "LE_CRE_ORG" ? "LE_DEB_ORG" : derniere;
    }
    // A target that is not in the grid gives a negative index, and the grid's own destination is
    // then kept.
    if (i >= 0) ColDest = i;
  };
  // The totals follow an amount while it is typed.
  DbGridSaisie->SurEditChange = [this](QObject* Sender) {
    const std::string champ = DbGridSaisie->ChampEnCours();
    // Both the column and the sender are checked, so that only the grid's amount editor updates
    // the totals and not text changed in another editor.
    if ((champ == "LE_DEB_ORG" || champ == "LE_CRE_ORG") && Sender == DbGridSaisie->EditMonnaie()) {
      // Enter completes the line in the grid's last active column, or in the debit being typed when the credit
      // ends the line.
      const auto cols = DbGridSaisie->Modele()->ColonnesAffichees();
      const int derniere = DbGridSaisie->ChercherDerColActive();
      if (derniere >= 0 && static_cast<size_t>(derniere) < cols.size()) {
        const std::string& fin = cols[static_cast<size_t>(derniere)].FieldName;
        DbGridSaisie->ChampValidation = champ == "LE_DEB_ORG" && fin == "LE_CRE_ORG" ? "LE_DEB_ORG" : fin;
      }
      // The amount is still in the editor and not in the row, so it is passed along with its side:
      // true for the credit, false for the debit.
      FLogique->TotauxSaisieMontant(champ == "LE_CRE_ORG", DbGridSaisie->EditMonnaie()->MontantEnCoursSaisie());
    }
  };
  DbGridSaisie->SurClicGauche = [this](Qt::KeyboardModifiers Touches) { ClicGaucheGrille(Touches); };
  // A positive code opens the window on that single entry; otherwise the list of codes is used.
  // ModifierCopierEcrituresClic passes -1 when entries were picked with the mouse. The result is
  // true only when the window closed with mrOk.
  FenetreModifDteJnl = [this](int32_t EcrCode, const std::vector<int32_t>& Codes) {
    TFormModifDteJnl modif(this);
    if (EcrCode > 0)
      modif.SetEcrCode(EcrCode);
    else
      modif.SetLstEcrCode(Codes);
    return modif.AfficherFeuille() == mrOk;
  };
  FenetreCollerEcriture = [](const std::string& Journal) { return FormCollerEcriture().AfficherFeuille(Journal, true); };
  // FChiffreLibelle carries a digit between two callbacks. It is noted here, before the grid opens
  // the label's editor with it, and used in ApresTouche, when that editor exists. Pressing 3 on a
  // closed label cell stores 3; another key, or a digit pressed while an editor is open, stores
  // -1.
  DbGridSaisie->SurTouche = [this](QKeyEvent& e) {
    // A digit on the label cell opens its editor with that digit: the abbreviation is applied once it is open.
    FChiffreLibelle = !DbGridSaisie->EditionEnCours() && ChampColonneCourante() == "LE_LIB" && e.text().size() == 1 &&
                              e.text()[0].isDigit()
                          ? e.text()[0].digitValue()
                          : -1;
    return ToucheGrille(e);
  };
  DbGridSaisie->ApresTouche = [this] {
    MajExtournable();
    // Cells may be changed only on an entry the user may change and nobody else holds.
    const auto majEdition = [this] {
      // Only the dgEditing bit is changed and the other options are carried over. SetOptions is
      // called only on a real difference, because this runs after each key.
      const unsigned options = DbGridSaisie->Options();
      const unsigned voulues = FLogique->GrilleEditable() ? (options | dgEditing) : (options & ~unsigned(dgEditing));
      if (voulues != options) DbGridSaisie->SetOptions(voulues);
    };
    majEdition();
    const std::string champ = ChampColonneCourante();
    DbGridSaisie->setToolTip(QString::fromStdString(FLogique->AideLigne(champ)));
    // The label's editor (the grid's own text editor) is watched for digits typed at its start.
    auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    if (edit && champ == "LE_LIB" && DbGridSaisie->isAncestorOf(edit) && FEditLibelle != edit) {
      FEditLibelle = edit;
      edit->installEventFilter(this);
    }
    // The digit is copied and reset at once so that it serves a single key. The editor must hold
    // exactly that digit: for 3 the text "3" is cleared and Abreger(3) puts the abbreviation in
    // its place, or "3" is written back when there is none.
    const int chiffre = FChiffreLibelle;
    FChiffreLibelle = -1;
    if (chiffre >= 0 && edit && edit == FEditLibelle && edit->text() == QString::number(chiffre)) {
      edit->clear();
      if (!Abreger(chiffre)) edit->setText(QString::number(chiffre));
    }
    // The row is appended here and not in the sheet's AfterPost handler, which would change the
    // table in the middle of its own post. The flag is lowered before the call because
    // NouvelleLigneGrille can itself post a counterpart line, raise the flag again and test it.
    if (!FNouvelleLigneAFaire) return;
    FNouvelleLigneAFaire = false;
    NouvelleLigneGrille();
    // The new row (of the next entry once one is stored) takes the keys that follow: the first one opens its editor.
    majEdition();
  };
  l->addWidget(DbGridSaisie, 1);
  DbGridSaisie->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(DbGridSaisie, &QWidget::customContextMenuRequested, this, [this](const QPoint& Position) {
    // PreparerMenuGrille gives a null pointer when the logic allows no menu on the row. popup
    // returns at once, so the menu's actions run after this handler has ended.
    if (QMenu* menu = PreparerMenuGrille()) menu->popup(DbGridSaisie->viewport()->mapToGlobal(Position));
  });
  // Entering the VAT column forgets a code chosen with F9; entering the account one, the mask hint of the last.
  connect(DbGridSaisie->selectionModel(), &QItemSelectionModel::currentColumnChanged, this, [this](const QModelIndex& Index) {
    TField* c = DbGridSaisie->Modele()->ChampColonne(Index.column());
    // CodeTVAClic depends on this reset: it moves to the VAT column first and hands over the
    // chosen code afterwards, since the opposite order would have the choice forgotten here.
    if (c != nullptr && c->FieldName() == "TVA_CODE") FLogique->CodeTVAF9 = false;
    if (c != nullptr && c->FieldName() == "CPT_CODE") LabelMasque->setVisible(false);
    // The VAT code, the units and the payment mode of a new line of a new entry are chosen in their editor, opened
    // on entering the column.
    const std::string champ = c != nullptr ? c->FieldName() : std::string();
    TMemTable& f = FLogique->Feuille();
    if ((champ == "TVA_CODE" || champ == "UN_CODE" || champ == "UN_CODE2" || champ == "LE_REGL") && f.Active() &&
        (f.State() == dsEdit || f.State() == dsInsert) && f.FieldByName("LE_CODE").AsInteger() == -1 &&
        (FLogique->NumEcr() == -1 || FLogique->ModeAjoutEcr()) && !DbGridSaisie->ColonneLectureSeule(Index.column()) &&
        !DbGridSaisie->EditionEnCours() && DbGridSaisie->hasFocus()) {
      // The editor is opened by sending the grid an F2 key, which follows the same path as one
      // typed by the user. sendEvent delivers it before returning, so the event can live on the
      // stack. The conditions above require the grid to have the focus and no editor to be open,
      // which prevents an editor opening inside another.
      QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
      QApplication::sendEvent(DbGridSaisie, &f2);
    }
  });

  auto* bas = new QGridLayout;
  l->addLayout(bas);
  // Amount labels start at "0,00" and are later written only through AfficherMontant, by zone.
  auto etiquette = [this](const char* Nom) {
    auto* e = new QLabel("0,00", this);
    e->setObjectName(Nom);
    return e;
  };
  StaticTextSommeDeb = etiquette("StaticTextSommeDeb");
  StaticTextSommeCre = etiquette("StaticTextSommeCre");
  StaticTextSoldeDeb = etiquette("StaticTextSoldeDeb");
  StaticTextSoldeCre = etiquette("StaticTextSoldeCre");
  StaticTextSoldeCaisseDeb = etiquette("StaticTextSoldeCaisseDeb");
  StaticTextSoldeCaisseCre = etiquette("StaticTextSoldeCaisseCre");
  StaticTextSoldeCompte = etiquette("StaticTextSoldeCompte");
  StaticTextCptLib = new QLabel(this);
  LabelCaisseCreditrice = new QLabel(QString::fromUtf8("ATTENTION : CAISSE CREDITRICE !!!"), this);
  LabelCaisseCreditrice->setVisible(false);
  bas->addWidget(new QLabel("Total", this), 0, 0);
  bas->addWidget(StaticTextSommeDeb, 0, 1);
  bas->addWidget(StaticTextSommeCre, 0, 2);
  bas->addWidget(new QLabel(QString::fromUtf8("Solde écriture"), this), 1, 0);
  bas->addWidget(StaticTextSoldeDeb, 1, 1);
  bas->addWidget(StaticTextSoldeCre, 1, 2);
  // The cash panel, on a treasury journal with its frequent account.
  PanelTresorerie = new QWidget(this);
  PanelTresorerie->setObjectName("PanelTresorerie");
  auto* tresorerie = new QHBoxLayout(PanelTresorerie);
  tresorerie->setContentsMargins(0, 0, 0, 0);
  tresorerie->addWidget(new QLabel(QString::fromUtf8("Solde trésorerie"), PanelTresorerie));
  tresorerie->addWidget(StaticTextSoldeCaisseDeb);
  tresorerie->addWidget(StaticTextSoldeCaisseCre);
  tresorerie->addWidget(LabelCaisseCreditrice);
  PanelTresorerie->setVisible(false);
  bas->addWidget(PanelTresorerie, 2, 0, 1, 4);
  GroupBoxCpt = new QGroupBox(QString::fromUtf8("Libellé et solde du compte en cours (N et N+1)"), this);
  GroupBoxCpt->setObjectName("GroupBoxCpt");
  auto* compte = new QHBoxLayout(GroupBoxCpt);
  compte->addWidget(StaticTextCptLib, 1);
  compte->addWidget(StaticTextSoldeCompte);
  bas->addWidget(GroupBoxCpt, 3, 0, 1, 3);
  ProgressBarEcriture = new QProgressBar(this);
  ProgressBarEcriture->setObjectName("ProgressBarEcriture");
  ProgressBarEcriture->setVisible(false);
  bas->addWidget(ProgressBarEcriture, 3, 3);
  CheckBoxMois = new QCheckBox(QString::fromUtf8("M&ois"), this);
  CheckBoxMois->setObjectName("CheckBoxMois");
  CheckBoxMois->setToolTip(QString::fromUtf8("Limiter l'affichage des écritures au mois en cours"));
  CheckBoxKm = new QCheckBox(QString::fromUtf8("Saisie au Km"), this);
  CheckBoxKm->setObjectName("CheckBoxKm");
  ComboBoxOrdreTri = new QComboBox(this);
  ComboBoxOrdreTri->setObjectName("ComboBoxOrdreTri");
  ComboBoxOrdreTri->addItems({QString::fromUtf8("Création"), "Date", QString::fromUtf8("Pièce")});
  bas->addWidget(CheckBoxMois, 4, 0);
  bas->addWidget(CheckBoxKm, 4, 1);
  auto* tri = new QHBoxLayout;
  tri->addWidget(new QLabel("Ordre de tri", this));
  tri->addWidget(ComboBoxOrdreTri, 1);
  bas->addLayout(tri, 4, 2);
  BtnFermer = new QPushButton(QString::fromUtf8("&Fermer"), this);
  BtnFermer->setObjectName("BtnFermer");
  BtnFermer->setFocusPolicy(Qt::NoFocus);
  connect(BtnFermer, &QPushButton::clicked, this, [this] { close(); });
  bas->addWidget(BtnFermer, 4, 3);
  auto* outils = new QHBoxLayout;
  // Each call fills the member given by reference, adds the button to the tool row and connects it
  // to a method without arguments. A null Clic leaves the connection to the caller, as for the
  // basket button, whose handler needs the checked state.
  const auto bouton = [&](QPushButton*& Bouton, const char* Nom, const char* Texte, const char* Aide,
                          void (TFormSaisieEcrGrille::*Clic)()) {
    Bouton = new QPushButton(QString::fromUtf8(Texte), this);
    Bouton->setObjectName(Nom);
    Bouton->setToolTip(QString::fromUtf8(Aide));
    Bouton->setFocusPolicy(Qt::NoFocus);
    if (Clic != nullptr) connect(Bouton, &QPushButton::clicked, this, [this, Clic] { (this->*Clic)(); });
    outils->addWidget(Bouton);
  };
  bouton(BitBtnComptes, "BitBtnComptes", "P&lan compt.", "Plan comptable (F6)", &TFormSaisieEcrGrille::BitBtnComptesClick);
  bouton(BitBtnGrandLivre, "BitBtnGrandLivre", "&Grand livre", "Grand livre du compte en cours (Ctrl + F6)",
         &TFormSaisieEcrGrille::BitBtnGrandLivreClick);
  bouton(BitBtnParametre, "BitBtnParametre", "&Paramètres", "Paramètres comptables du dossier",
         &TFormSaisieEcrGrille::BitBtnParametreClick);
  bouton(BitBtnAbrev, "BitBtnAbrev", "&Abrév.", "Libellés abrégés et comptes fréquents (F5)",
         &TFormSaisieEcrGrille::BitBtnAbrevClick);
  bouton(BitBtnNotes, "BitBtnNotes", "&Notes", "Notes du compte en cours (F4)", &TFormSaisieEcrGrille::BitBtnNotesClick);
  bouton(BitBtnLettrage, "BitBtnLettrage", "L&ettrage", "Lettrage du compte en cours",
         &TFormSaisieEcrGrille::BitBtnLettrageClick);
  bouton(XPBitBtnEditionJnl, "XPBitBtnEditionJnl", "Edit. &Jnl...", "Edition du journal",
         &TFormSaisieEcrGrille::XPBitBtnEditionJnlClick);
  bouton(BitBtnRechSomme, "BitBtnRechSomme", "Rec&h. écr...", "Recherche d'écriture",
         &TFormSaisieEcrGrille::BitBtnRechSommeClick);
  bouton(XPBitBtnSaisieSimple, "XPBitBtnSaisieSimple", "&Saisie simplifiée...", "Saisie simplifiée (ALT+S)",
         &TFormSaisieEcrGrille::XPBitBtnSaisieSimpleClick);
  XPBitBtnSaisieSimple->setVisible(SaisieSimpleSaisieInstallee());
  bouton(XPSpeedButtonPaniere, "XPSpeedButtonPaniere", "Panière...", "Saisie depuis la panière de documents", nullptr);
  XPSpeedButtonPaniere->setCheckable(true);
  connect(XPSpeedButtonPaniere, &QPushButton::clicked, this, [this](bool Bas) { XPSpeedButtonPaniereClick(Bas); });
  // The box is checked from the start but stays hidden until the basket shows. Its state counts
  // only then, since LierDocumentPaniereCoche also requires the basket to be visible.
  CheckBoxArchiverGed = new QCheckBox(QString::fromUtf8("Lier le document"), this);
  CheckBoxArchiverGed->setObjectName("CheckBoxArchiverGed");
  CheckBoxArchiverGed->setChecked(true);
  CheckBoxArchiverGed->setFocusPolicy(Qt::NoFocus);
  CheckBoxArchiverGed->setVisible(false);
  outils->addWidget(CheckBoxArchiverGed);
  CheckBoxVoirFactures = new QCheckBox(QString::fromUtf8("Voir factures"), this);
  CheckBoxVoirFactures->setObjectName("CheckBoxVoirFactures");
  CheckBoxVoirFactures->setFocusPolicy(Qt::NoFocus);
  connect(CheckBoxVoirFactures, &QCheckBox::clicked, this, [this](bool Coche) { CheckBoxVoirFacturesClick(Coche); });
  outils->addWidget(CheckBoxVoirFactures);
  // The basket's viewer shows the documents while it is open: entering the grid ends the invoice viewer.
  DbGridSaisie->SurEntree = [this] {
    if (FFenetreAncree) EntrerFenetreAncree();
    if (PaniereVisible()) DecocherVoirFactures();
  };
  // The free function has the same name as this member, which hides it inside the class; the kel::
  // prefix selects the function.
  ProposerCreationJournal = [](std::string& Code) { return kel::ProposerCreationJournal(Code); };
  // The viewer deletes itself when closed. FVisuPaniere must therefore be tested before each use,
  // and a later opening creates a new viewer. The Fermer callback belongs to the viewer once
  // passed.
  CreerVisuPaniere = [this](std::function<void()> Fermer) -> QWidget* {
    auto* visu = new TFormVisuPanierePDF(this);
    visu->setAttribute(Qt::WA_DeleteOnClose);
    visu->AfficherFeuille({tAchat}, std::move(Fermer), maDefaut, false);
    return visu;
  };
  CheckBoxExtournable = new QCheckBox(QString::fromUtf8("Ecriture extournable"), this);
  CheckBoxExtournable->setObjectName("CheckBoxExtournable");
  CheckBoxExtournable->setFocusPolicy(Qt::NoFocus);
  CheckBoxExtournable->setVisible(false);
  connect(CheckBoxExtournable, &QCheckBox::clicked, this, [this](bool Coche) { CheckBoxExtournableClick(Coche); });
  outils->addWidget(CheckBoxExtournable);
  bouton(ImageHelp, "ImageHelp", "", "Raccourcis clavier en saisie d'écritures", nullptr);
  ImageHelp->setIcon(style()->standardIcon(QStyle::SP_DialogHelpButton));
  ImageHelp->setCursor(Qt::PointingHandCursor);
  connect(ImageHelp, &QPushButton::clicked, this, [] { OuvrirApercuDocumentPublic(TSaisieEcrGrille::DocumentAideSaisie()); });
  // The button needs the settings window to be installed and one of the two rights; holding either
  // TDOS or CPAR is enough.
  BitBtnParametre->setEnabled(ParametresDossierSaisieInstalles() && (AutoriserFonction("TDOS") || AutoriserFonction("CPAR")));
  BitBtnAbrev->setEnabled(AbregesSaisie() != nullptr);
  BitBtnNotes->setEnabled(NotesCompteSaisieInstallees());
  BitBtnLettrage->setVisible(LettrageSaisieInstalle());
  BitBtnGrandLivre->setVisible(GrandLivreRevisionInstalle());
  XPBitBtnEditionJnl->setVisible(EditionJournalSaisieInstallee());
  BoutonGED = new TBoutonGED(this);
  BoutonGED->setObjectName("BoutonGED");
  BoutonGED->setFocusPolicy(Qt::NoFocus);
  PreparerBoutonGEDSaisie(*BoutonGED, [this](int32_t D) { BoutonGEDSurApresLierDoc(D); });
  BoutonGED->SurAvantPopup = [this](int32_t& D, int32_t& A, std::string& C) { BoutonGEDSurAvantPopup(D, A, C); };
  BoutonGED->SurSupprimerLien = [this](QObject*, int32_t& D) { BoutonGEDSurSupprimerLien(D); };
  // The owner's restriction outlives the button's own preparation of its items.
  connect(BoutonGED->PopupMenuGED(), &QMenu::aboutToShow, this, [this] {
    // BoutonGEDSurAvantPopup decides FLierGEDPossible from the state of the current row. When it
    // is false, linking and pasting are disabled here, after the button has prepared its items.
    if (FLierGEDPossible) return;
    BoutonGED->MenuItemLierDoc->setEnabled(false);
    BoutonGED->MenuItemCollerDoc->setEnabled(false);
  });
  outils->addWidget(BoutonGED);
  XPSpeedButtonPaniere->setVisible(BoutonGED->GedAutorisee());
  CheckBoxVoirFactures->setVisible(BoutonGED->GedAutorisee());
  CBoutonListeORI = new QPushButton("Liste des DAZ", this);
  CBoutonListeORI->setObjectName("CBoutonListeORI");
  CBoutonListeORI->setFocusPolicy(Qt::NoFocus);
  CBoutonListeORI->setProperty("Tag", 0);
  PopupMenuORI = new QMenu(CBoutonListeORI);
  PopupMenuORI->setObjectName("PopupMenuORI");
  CBoutonListeORI->setMenu(PopupMenuORI);
  CBoutonListeORI->setEnabled(false);
  MenuItemsORI = CreerItemsOffresORI(PopupMenuORI, this,
                                     [this](int32_t Rang) { CommandeORI([this, Rang] { FLogique->ChoisirItemORI(Rang); }); });
  CBoutonListeORI->setVisible(!DataModuleBDDCommun().ModeAccesClient());
  FLogique->BoutonORIVisible = !DataModuleBDDCommun().ModeAccesClient();
  outils->addWidget(CBoutonListeORI);
  outils->addStretch(1);
  bas->addLayout(outils, 5, 0, 1, 4);
  connect(ComboBoxOrdreTri, QOverload<int>::of(&QComboBox::activated), this, [this](int Index) {
    // An empty new row goes; the search's results belonged to the former order.
    TMemTable& f = FLogique->Feuille();
    if (f.Active() && f.State() == dsInsert && FLogique->LigneVide()) FLogique->AnnulerLigne();
    // The list position is used directly as the enumeration value, so the three items of
    // ComboBoxOrdreTri must keep the order of TOrdreTriGrille. InitialiserOptionsAffichage and
    // KmClic rely on the same match.
    FLogique->OrdreTri = static_cast<TOrdreTriGrille>(Index);
    FLogique->AppliquerOrdreTri();
    // Clearing the text fires textChanged, and RelancerRecherche then resets the results with -2.
    // That is why no signal is blocked here, unlike in the focus handler.
    EditRecherche->clear();
    if (f.Active()) DbGridSaisie->setFocus();
  });
  connect(CheckBoxMois, &QCheckBox::clicked, this, [this](bool Coche) { MoisClic(Coche); });
  connect(CheckBoxKm, &QCheckBox::clicked, this, [this](bool Coche) { KmClic(Coche); });

  EditJournal->installEventFilter(this);
  // The focus going from the grid to the header leaves the current row first: an unbalanced entry keeps the
  // operator on the grid.
  FConnexionFocus = connect(qApp, &QApplication::focusChanged, this, [this](QWidget* Ancien, QWidget* Nouveau) {
    // A null new widget means that the application itself lost the focus, for instance to another
    // program, and the row is then left as it is. Only a move from the grid or one of its editors
    // to the journal, month or year box goes further; an editable combo box is recognised by its
    // line edit too.
    if (FQuitteLigne || Nouveau == nullptr || !WidgetDeLaGrille(Ancien)) return;
    if (Nouveau != EditJournal && Nouveau != ComboBoxMois && Nouveau != ComboBoxAnnee &&
        (ComboBoxMois->lineEdit() == nullptr || Nouveau != ComboBoxMois->lineEdit()) &&
        (ComboBoxAnnee->lineEdit() == nullptr || Nouveau != ComboBoxAnnee->lineEdit()))
      return;
    // QuitterLigneEnCours can move the focus itself, which would call this lambda again. The flag
    // stops that second pass, and the small guard lowers it on every way out, exceptions included.
    FQuitteLigne = true;
    struct TFin {
      bool& B;
      ~TFin() { B = false; }
    } fin{FQuitteLigne};
    LabelCaisseCreditrice->setVisible(false);
    if (FLogique->QuitterLigneEnCours()) {
      // The row has been left, so the search text goes without its signal; the search is not run
      // again for a change the operator did not type.
      const QSignalBlocker b(EditRecherche);
      EditRecherche->clear();
      DecocherVoirFactures();
    }
  });
  ComboBoxMois->installEventFilter(this);
  ComboBoxAnnee->installEventFilter(this);
  connect(ComboBoxMois, &QComboBox::editTextChanged, this, [this](const QString& t) {
    // Each keystroke sends the header to the logic. After "1" the focus stays, after "12" it goes
    // to the year. While the drop-down list is open, moving through it also changes the text, and
    // the focus must not leave then. Code that sets the month without this effect blocks the box's
    // signals.
    EnTeteVersLogique();
    if (t.size() >= 2 && !ComboBoxMois->view()->isVisible()) ComboBoxAnnee->setFocus();
  });
  connect(ComboBoxAnnee, &QComboBox::editTextChanged, this, [this](const QString& t) {
    EnTeteVersLogique();
    // The extra focus test keeps a year set by the program from moving the focus to the validation
    // button; only a year typed or chosen in the box does so.
    if (t.size() >= 4 && !ComboBoxAnnee->view()->isVisible() && ComboBoxAnnee->hasFocus()) BitBtnValiderJnl->setFocus();
  });
  // A new row, and every row reached by the operator, loads its entry and sets the grid's editing.
  auto apresPost = FLogique->Feuille().AfterPost;
  // The handler already on the sheet is kept and run first; replacing it outright would lose what
  // it does after a post. The new part only notes the request for a row, which ApresTouche or
  // NouvelleLigneGrille answers later.
  FLogique->Feuille().AfterPost = [this, apresPost](TMemTable& t) {
    if (apresPost) apresPost(t);
    FNouvelleLigneAFaire = true;
  };
  FTimerSoldeCompte = new QTimer(this);
  FTimerSoldeCompte->setInterval(100);
  // Every 100 ms the logic is asked again for the account balance, until it answers true.
  // AttendreSoldeCompte starts the timer, and it stops itself here.
  connect(FTimerSoldeCompte, &QTimer::timeout, this, [this] {
    if (FLogique->RelancerSoldeCompte()) FTimerSoldeCompte->stop();
  });
  FLogique->SetDefilementActif(true);
  resize(900, 560);
}

// The index is looked up among the displayed columns, so it follows the journal's layout. With no
// current cell the column is -1 and the result is an empty name, which matches none of the field
// rules.
std::string TFormSaisieEcrGrille::ChampColonneCourante() const {
  const int col = DbGridSaisie->currentIndex().column();
  const auto& cols = DbGridSaisie->Modele()->ColonnesAffichees();
  return col >= 0 && static_cast<size_t>(col) < cols.size() ? cols[static_cast<size_t>(col)].FieldName : std::string();
}

// Selected text is replaced and the rest is kept behind the abbreviation: with "ACHAT " as the
// abbreviation and "mars" in the editor, the result is "ACHAT mars" with the caret at the end. It
// returns false without touching the text when the digit has no abbreviation or no label editor is
// known, and the caller then lets the digit through.
bool TFormSaisieEcrGrille::Abreger(int Chiffre) {
  const std::string abr = TSaisieEcrGrille::TexteAbreviation(Chiffre);
  if (abr.empty() || !FEditLibelle) return false;
  if (FEditLibelle->hasSelectedText()) FEditLibelle->del();
  FEditLibelle->setText(QString::fromStdString(abr) + FEditLibelle->text());
  FEditLibelle->end(false);
  return true;
}

// The three texts go over as typed, even incomplete, so a month of "1" reaches the logic before
// "12" does. The methods that load or validate the sheet call this first, so that the logic works
// on what the boxes show.
void TFormSaisieEcrGrille::EnTeteVersLogique() {
  FLogique->SetEnTete(EditJournal->text().toStdString(), ComboBoxMois->currentText().toStdString(),
                      ComboBoxAnnee->currentText().toStdString());
}

namespace {
const char* const CleRegistreGrille = "Software\\VELTA-ROMIS\\Global\\Fenetres\\ZOZIvedid\\SaisieEcritureGrille";
}  // namespace

// The stored choices are read before the sheet is loaded, because the month limit and the sort
// order govern that load. Defaults are the whole journal and order 1, the date. Entry by the
// kilometre starts switched off at each opening.
void TFormSaisieEcrGrille::InitialiserOptionsAffichage(bool SurEcriture) {
  bool mois = false;
  int32_t ordre = 1;
  TRegistre r;
  r.SetChemin(CleRegistreGrille);
  try {
    r.Charger();
    mois = r.Champ("Mois", false).AsBoolean();
    ordre = r.Champ("OrdreTri", int32_t(1)).AsInteger();
    FAbreviationsAOuvrir = r.Champ("Abreviation", false).AsBoolean();
  } catch (const EGestionRegistre&) {
    // Unreadable settings: the defaults.
  }
  const QSignalBlocker bm(CheckBoxMois), bk(CheckBoxKm);
  CheckBoxKm->setChecked(false);
  FLogique->SaisieAuKm = false;
  // Opened on an entry, the journal is shown up to the entry's month; from the revision screens, the month alone.
  CheckBoxMois->setChecked(!SurEcriture && (AppelRevision || mois));
  FLogique->LimiterAuMois = CheckBoxMois->isChecked();
  AdapterColonnesPeriode();
  // A stored order outside the list is replaced before it is cast to the enumeration: with three
  // items, 7 or -1 becomes 1.
  if (ordre < 0 || ordre >= ComboBoxOrdreTri->count()) ordre = 1;
  ComboBoxOrdreTri->setCurrentIndex(ordre);
  ComboBoxOrdreTri->setEnabled(true);
  FLogique->OrdreTri = static_cast<TOrdreTriGrille>(ordre);
  FLogique->AppliquerOrdreTri();
}

void TFormSaisieEcrGrille::EnregistrerOptionsAffichage() {
  TRegistre r;
  r.SetChemin(CleRegistreGrille);
  try {
    // The settings are loaded before being changed, so that the values skipped below, such as the
    // month when called from the revision screens, stay as they were read.
    r.Charger();
    r.Champ("Km", false).SetAsBoolean(CheckBoxKm->isChecked());
    // The revision screens' month is theirs, not the user's choice.
    if (!AppelRevision) r.Champ("Mois", false).SetAsBoolean(CheckBoxMois->isChecked());
    r.Champ("OrdreTri", int32_t(1)).SetAsInteger(ComboBoxOrdreTri->currentIndex());
    const IAbregesSaisie* abreges = AbregesSaisie();
    r.Champ("Abreviation", false).SetAsBoolean(abreges != nullptr && abreges->Visible());
    // The company keys its purchases and sales from the basket: whether its viewer was open.
    if (DataModuleBDDCommun().ModeAccesClient() && FLogique->InfoJournal().JournalAchatVente())
      r.Champ("AfficherPaniereAuto", false).SetAsBoolean(PaniereVisible());
    r.Enregistrer();
  } catch (const std::exception& e) {
    // The options are a comfort: a settings file that cannot be written does not keep the window open.
    KELLog::Ecrire("TFormSaisieEcrGrille.FormClose", e.what());
  }
}

void TFormSaisieEcrGrille::AfficherEnTeteDossier() {
  const TSaisieEcrStandard::TEnteteDossier e = TSaisieEcrStandard::EnteteDossier();
  LabelDateRevision->setText(QString::fromStdString(e.DateRevision));
  LabelCodeDossier->setText(QString::fromStdString(e.Code));
  LabelDateDossier->setText(QString::fromStdString(e.Exercice));
  LabelRS->setText(QString::fromStdString(e.RaisonSociale));
  for (QLabel* l : {LabelRS, LabelCodeDossier})
    l->setCursor(FicheDossierSaisieInstallee() ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void TFormSaisieEcrGrille::LabelRSAncClick() {
  // Nothing opens when no record window is installed or the dossier check fails. After the record
  // closes, the header is read again, since its name or dates may have been changed there.
  if (!FicheDossierSaisieInstallee() || !VerifierDossierNonBloque(true, true)) return;
  AfficherFicheDossierSaisie(CodeDossierEnCours());
  AfficherEnTeteDossier();
}

// EcrCode below zero opens the window for new entries, and zero or more opens it on that entry.
// The options are set before OuvrirSur, which loads the sheet using them. Docked, the method
// returns as soon as the sheet is open; otherwise it returns only when the user has closed the
// window. The result is true in both cases.
bool TFormSaisieEcrGrille::AfficherFeuille(int32_t EcrCode, int32_t LeCode) {
  AfficherEnTeteDossier();
  AfficherLegende("Saisie d'écriture - " + FLogique->LegendeDossier());
  FLogique->SetNumEcr(EcrCode);
  FLogique->OublierAvertissementsNP1();
  InitialiserOptionsAffichage(EcrCode >= 0);
  BtnFermer->setVisible(!FFenetreAncree);
  LabelModule->setVisible(FFenetreAncree);
  BitBtnJournaux->setEnabled(AutoriserFonctionDossier(CodeCollaborateur(), "CJNX", CodeDossierEnCours()));
  // Shown, the form offers every assistant the collaborator may open; each one may again be offered.
  FLogique->ActiverOffresORI();
  if (FLogique->BoutonORIVisible) CommandeORI([this] { FLogique->AfficherORI(false); });
  // Beside the revision window, the sheet follows what its ledger windows change.
  if (const auto& abonner = ServicesGrandLivreRevision().AbonnerMultiFenetrage; abonner && !FAbonneGL)
    FAbonneGL = abonner(objectName().toStdString(), [this] { RafraichirFeuille(); });
  // The window is shown before OuvrirSur, which sets the focus and may load the sheet;
  // ApresChargement gives up when the form is not visible.
  show();
  // The abbreviations window comes back as the user left it.
  if (IAbregesSaisie* a = AbregesSaisie(); a != nullptr && FAbreviationsAOuvrir && !a->Visible()) a->Afficher(this);
  OuvrirSur(EcrCode, LeCode);
  if (!FFenetreAncree) {
    // The caller goes on once the user has closed the form (a form shown modeless would be destroyed on return,
    // or take no input under a modal caller): the form is run modally, its focus kept from the opening.
    hide();
    // Qt ignores a change of modality on a window that is already visible, hence the hide just
    // before this call.
    ExecuterModal(*this);
  }
  return true;
}

// Opens the sheet for a new entry or on an existing one. A failed load is told in a message and
// does not stop the method: the header is still filled from what the logic holds, and the focus
// goes to the journal box, not to the grid.
void TFormSaisieEcrGrille::OuvrirSur(int32_t EcrCode, int32_t LeCode) {
  if (EcrCode < 0) {
    // A journal proposed by the caller is confirmed as the user's Enter does: its check, then its period.
    if (!Trim(EditJournal->text().toStdString()).empty() && QuitterEditJournal())
      ComboBoxMois->setFocus();
    else
      EditJournal->setFocus();
    return;
  }
  bool charge = false;
  try {
    EnTeteVersLogique();
    charge = FLogique->OuvrirSurEcriture(EcrCode, LeCode);
  } catch (const EGestion& e) {
    KelMessageDlg::Afficher(e.what(), mtError, mbOKSeul);
  }
  // The header shows the entry's journal and period, set without their change handlers.
  const QSignalBlocker j(EditJournal), m(ComboBoxMois), a(ComboBoxAnnee);
  EditJournal->setText(QString::fromStdString(FLogique->Journal()));
  // A month below 1 means that the logic has no period, and the boxes are then left alone.
  if (FLogique->Mois() >= 1) {
    ComboBoxMois->setCurrentIndex(IndexMois(FLogique->Mois()));
    // A year that is not in the list is written as text: if the list ends at 2026 and the entry is
    // of 2019, IndexAnnee gives a negative value and the box shows "2019" without a selected item.
    const int ia = IndexAnnee(FLogique->Annees(), FLogique->Annee());
    if (ia >= 0)
      ComboBoxAnnee->setCurrentIndex(ia);
    else
      ComboBoxAnnee->setEditText(QString::number(FLogique->Annee()));
  }
  if (charge)
    DbGridSaisie->setFocus();
  else
    EditJournal->setFocus();
}

// Hands the journal code to the logic and shows the outcome. When accepted, the code is written
// back as the logic holds it, the journal's columns are applied and a proposed period is set. When
// refused, the focus returns to the box and false tells the caller not to move on.
bool TFormSaisieEcrGrille::QuitterEditJournal() {
  EnTeteVersLogique();
  int m = -1, a = -1;
  const bool pris = FLogique->QuitterJournal(EditJournal->text().toStdString(), m, a);
  const QSignalBlocker j(EditJournal);
  if (!pris) {
    // Refused: the box shows the journal kept (none when the code was refused).
    EditJournal->setText(QString::fromStdString(FLogique->Journal()));
    EditJournal->setFocus();
    return false;
  }
  EditJournal->setText(QString::fromStdString(FLogique->Journal()));
  AppliquerColonnesJournal();
  // m and a are positions in the two lists, with -1 for none. If only one is given, the other box
  // is emptied. These boxes are not blocked, so their handlers pass the period on and may send the
  // focus to the year; callers that want the month set the focus after this method returns.
  if (m >= 0 || a >= 0) {
    ComboBoxMois->setCurrentIndex(m);
    ComboBoxAnnee->setCurrentIndex(a);
  }
  return true;
}

void TFormSaisieEcrGrille::CheckBoxVoirFacturesClick(bool Coche) {
  if (BasculerVoirFactures(Coche, *CheckBoxVoirFactures, FVoirFactures, true)) AfficherFactureLigne();
}

// LigneCouranteAffichee calls this for the row that has just been displayed, so an open invoice
// viewer follows the cursor. Without a viewer it does nothing.
void TFormSaisieEcrGrille::AfficherFactureLigne() {
  if (FVoirFactures) FVoirFactures->ModeVisualisateur(true, FLogique->DocumentFactureLigne());
}

void TFormSaisieEcrGrille::LigneCouranteAffichee() { AfficherFactureLigne(); }

// Ends the viewer as if the box had been unchecked. The signal is blocked and the viewer is
// released here directly. A hidden or unchecked box leaves everything as it is, so the method can
// be called from any place that takes over the display.
void TFormSaisieEcrGrille::DecocherVoirFactures() {
  if (!CheckBoxVoirFactures->isVisible() || !CheckBoxVoirFactures->isChecked()) return;
  const QSignalBlocker b(CheckBoxVoirFactures);
  CheckBoxVoirFactures->setChecked(false);
  FVoirFactures.reset();
}

// The two vectors are parallel: the label at a given position belongs to the code at the same
// position. FiltrerEvenement uses a position in the full list to find the code of the highlighted
// line.
void TFormSaisieEcrGrille::ChargerListeJournaux() {
  std::vector<std::string> codes, libelles;
  for (const TEntreeJournal& j : ListeJournaux()) {
    codes.push_back(j.Code);
    libelles.push_back(j.Libelle);
  }
  EditJournal->SetListeCode(codes);
  EditJournal->SetListeLibelle(libelles);
}

// The choice is made in a temporary in-memory table filled from the journals offered to the user.
// Cancelling leaves the journal as it was; a choice follows the same path as a typed code, so the
// logic can still refuse it.
void TFormSaisieEcrGrille::ChoisirJournal() {
  // The journals open to the user, with their last period.
  TMemTable journaux;
  journaux.FieldDefs().Add("JNL_CODE", ftString, 4);
  journaux.FieldDefs().Add("JNL_LIB", ftString, 80);
  journaux.Open();
  for (const TEntreeJournal& j : ListeJournaux()) {
    journaux.Append();
    journaux.FieldByName("JNL_CODE").SetAsString(j.Code);
    journaux.FieldByName("JNL_LIB").SetAsString(j.Libelle);
    journaux.Post();
  }
  journaux.First();
  // This edit is never shown: it carries the current code into the chooser and the chosen one out,
  // so the journal box changes only after a confirmed choice.
  QLineEdit choix;
  choix.setText(EditJournal->text());
  if (!ChoisirCodeDansEdit(journaux, choix, "Sélection d'un journal", "Code journal", ecUpperCase, 4, {{"JNL_LIB", "Libellé"}}))
    return;
  EditJournal->SetTexte(choix.text().toStdString());
  if (QuitterEditJournal()) ComboBoxMois->setFocus();
}

// Tells whether a journal is typed and, if not, has the chooser opened. Callers must stop on
// false, since the chooser appears only after they have returned.
bool TFormSaisieEcrGrille::JournalSaisi() {
  if (!Trim(EditJournal->text().toStdString()).empty()) return true;
  if (FFermetureEnCours || FChoixJournalPrevu) return false;
  // The chooser is a modal window and this method can run inside a FocusOut event, so it is put
  // off to the event loop. The flag merges several requests into one. The conditions are tested
  // again when the timer fires, because the form may have been closed or a journal typed
  // meanwhile.
  FChoixJournalPrevu = true;
  QTimer::singleShot(0, this, [this] {
    FChoixJournalPrevu = false;
    if (!FFermetureEnCours && isVisible() && Trim(EditJournal->text().toStdString()).empty()) ChoisirJournal();
  });
  return false;
}

// An exception must not travel through Qt's event loop, so the real filter runs inside Servir.
// After a failure the event is reported as handled and its target does not receive it.
bool TFormSaisieEcrGrille::eventFilter(QObject* Objet, QEvent* Event) {
  return Servir([&] { return FiltrerEvenement(Objet, Event); }, true);
}

// The tests run in order, and several have a side effect without returning, so one event can pass
// through more than one of them. Resizing, focus and new editors come first; after the test on
// KeyPress only keys remain. Returning true consumes the event, and what is not consumed goes to
// the base class.
bool TFormSaisieEcrGrille::FiltrerEvenement(QObject* Objet, QEvent* Event) {
  if (Objet == DbGridSaisie->viewport() && Event->type() == QEvent::Resize) RedimensionnerLibelle();
  if (Event->type() == QEvent::MouseButtonRelease && (Objet == LabelRS || Objet == LabelCodeDossier)) {
    LabelRSAncClick();
    return true;
  }
  // Leaving the journal box for another journal takes it (or refuses it) at once.
  // Going down into the journal list is not leaving the box.
  if (Objet == EditJournal && Event->type() == QEvent::FocusOut && QApplication::focusWidget() != EditJournal->ListBox()) {
    const std::string saisi = Trim(EditJournal->text().toStdString());
    if (saisi != FLogique->Journal()) QuitterEditJournal();
    // Left empty for another control (not for another window): the chooser. A code refused empties the box
    // without it.
    const Qt::FocusReason raison = static_cast<QFocusEvent*>(Event)->reason();
    if (saisi.empty() && raison != Qt::ActiveWindowFocusReason && raison != Qt::PopupFocusReason) JournalSaisi();
  }
  // Entering the header ends the invoice viewer.
  if ((Objet == EditJournal || Objet == ComboBoxMois || Objet == ComboBoxAnnee) && Event->type() == QEvent::FocusIn)
    DecocherVoirFactures();
  // The list follows the journals as they are when the box is entered.
  if (Objet == EditJournal && Event->type() == QEvent::FocusIn &&
      static_cast<QFocusEvent*>(Event)->reason() != Qt::PopupFocusReason && !EditJournal->ListBox()->isVisible())
    ChargerListeJournaux();
  // The grid's own cell editors (day, period, piece, quantities) are watched for their keys.
  if (Event->type() == QEvent::ChildPolished && Objet == DbGridSaisie->viewport()) {
    // ChildPolished arrives once the child is fully constructed, so the cast recognises a
    // QLineEdit; with ChildAdded the object might still be seen as a plain widget.
    if (auto* e = qobject_cast<QLineEdit*>(static_cast<QChildEvent*>(Event)->child())) e->installEventFilter(this);
    return TFicheMacro::eventFilter(Objet, Event);
  }
  if (Event->type() != QEvent::KeyPress) return TFicheMacro::eventFilter(Objet, Event);
  auto* e = static_cast<QKeyEvent*>(Event);
  // Only editors placed directly in the grid's viewport are cells. When ToucheCellule does not
  // want the key, the tests below still get it.
  if (auto* cellule = qobject_cast<QLineEdit*>(Objet); cellule != nullptr && cellule->parent() == DbGridSaisie->viewport() &&
                                                       ToucheCellule(*cellule, *e))
    return true;
  if (Objet == EditRecherche) return ToucheRecherche(*e) || TFicheMacro::eventFilter(Objet, Event);
  // A digit at the start of the label is the firm's abbreviation of that digit, when it has one.
  if (Objet == FEditLibelle && FEditLibelle->cursorPosition() == 0 && e->text().size() == 1 && e->text()[0].isDigit() &&
      ChampColonneCourante() == "LE_LIB") {
    if (Abreger(e->text()[0].digitValue())) return true;
  }
  const bool entree = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
  // The journal box's list drops Escape: the form's comes first.
  if (Objet == EditJournal && e->key() == Qt::Key_Escape && !EditJournal->ListBox()->isVisible()) {
    Echap();
    return true;
  }
  if (Objet == EditJournal && entree && EditJournal->ListBox()->isVisible()) {
    // The journal highlighted in the list is the one taken.
    const int k = EditJournal->IndexListeComplete(EditJournal->ListBox()->currentRow());
    if (k >= 0 && static_cast<size_t>(k) < EditJournal->ListeCode().size())
      EditJournal->SetTexte(EditJournal->ListeCode()[static_cast<size_t>(k)]);
    // There is no return here: with its text now set and its list closed, the box goes on to the
    // next test, which takes the journal. One Enter thus chooses the highlighted line and confirms
    // it.
    EditJournal->FermerListe();
  }
  if (Objet == EditJournal && entree && !Trim(EditJournal->text().toStdString()).empty()) {
    if (QuitterEditJournal()) ComboBoxMois->setFocus();
    return true;
  }
  if (Objet == ComboBoxMois || Objet == ComboBoxAnnee) {
    // Digits, full stop, backspace and Enter only.
    const QString t = e->text();
    // A letter is swallowed, while "7" and "." go through. Arrows have no text and Tab has an
    // unprintable one, so navigation keys are not blocked. Enter is handled just below: from the
    // month to the year, and from the year to the load.
    if (!entree && e->key() != Qt::Key_Backspace && !t.isEmpty() && t[0].isPrint() && !t[0].isDigit() && t != ".")
      return true;
    if (entree && Objet == ComboBoxMois) {
      ComboBoxAnnee->setFocus();
      return true;
    }
    if (entree && Objet == ComboBoxAnnee) {
      ChargerMois();
      return true;
    }
  }
  return TFicheMacro::eventFilter(Objet, Event);
}

// Loads the sheet from the header's button. The columns are set first, ApresDefilement then
// handles the row reached, and only then is a new row added; ChargerMois follows the same order.
// In a docked window the account search is set again in any case.
void TFormSaisieEcrGrille::ValiderJournalClic() {
  if (!JournalSaisi()) return;
  EnTeteVersLogique();
  if (FLogique->ValiderBouton()) {
    AppliquerColonnesJournal();
    FLogique->ApresDefilement();
    NouvelleLigneGrille();
  }
  if (FFenetreAncree) EntrerFenetreAncree();
}

// Handles a key typed in a cell editor, before the editor sees it, and returns true when it is
// consumed. Only a single character without Ctrl or Alt is considered, so shortcuts and navigation
// keys pass through.
bool TFormSaisieEcrGrille::ToucheCellule(QLineEdit& Cellule, QKeyEvent& Touche) {
  const std::string colonne = ChampColonneCourante();
  const QString t = Touche.text();
  if (t.size() != 1 || (Touche.modifiers() & (Qt::ControlModifier | Qt::AltModifier))) return false;
  // A full stop in a quantity is its decimal comma.
  if ((colonne == "LE_QTE" || colonne == "LE_QTE2") && t == ".") {
    Cellule.insert(",");
    return true;
  }
  // The digit that fills the day, the month, the year or the piece at the caret's end moves to the next column.
  static const std::pair<const char*, int> largeurs[] = {{"LE_JOUR", 2}, {"ECR_MOIS", 2}, {"ECR_ANNEE", 4}, {"LE_PIECE", 16}};
  if (!t[0].isDigit()) return false;
  for (const auto& [champ, largeur] : largeurs) {
    if (colonne != champ) continue;
    // With a selection, its end must be the end of the text; otherwise the caret must be there. A
    // digit typed in the middle of a full cell is therefore a correction and does not move the
    // cursor on.
    const bool finSaisie = Cellule.hasSelectedText() ? Cellule.selectionEnd() == Cellule.text().size()
                                                     : Cellule.cursorPosition() == Cellule.text().size();
    QString texte = Cellule.text();
    if (Cellule.hasSelectedText()) texte.replace(Cellule.selectionStart(), Cellule.selectedText().size(), t);
    else texte.insert(Cellule.cursorPosition(), t);
    // In the day cell, "1" followed by 5 gives "15", whose length 2 is the full width, so the cell
    // is left. With "15" entirely selected, 3 gives "3", of length 1: the method returns false and
    // the editor inserts the digit itself.
    if (!finSaisie || texte.size() != largeur) return false;
    Cellule.setText(texte);
    // The move is made by an Enter sent to the editor, so the value passes the same validation as
    // one confirmed by hand. The carriage return is neither a digit nor a full stop, so this
    // method lets it through when it comes back by the filter.
    QKeyEvent entree(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    QApplication::sendEvent(&Cellule, &entree);
    return true;
  }
  return false;
}

// Loads the sheet for the period in the header, on Enter in the year box or when an entry template
// is asked for without a sheet. A missing journal or a refused period sends the focus to the
// month; a load that fails leaves the window as it stands.
void TFormSaisieEcrGrille::ChargerMois() {
  if (!JournalSaisi()) {
    ComboBoxMois->setFocus();
    return;
  }
  EnTeteVersLogique();
  if (!FLogique->ControlerPeriode()) {
    ComboBoxMois->setFocus();
    return;
  }
  if (!FLogique->ChargerFeuille(false, -1, true)) return;
  AppliquerColonnesJournal();
  FLogique->ApresDefilement();
  NouvelleLigneGrille();
}

// The last layout applied is remembered, and an identical one is not applied again.
// BitBtnParametreClick empties FColonnesEnCours to force the next call through. An empty layout
// keeps the present columns.
void TFormSaisieEcrGrille::AppliquerColonnesJournal() {
  const std::string colonnes = FLogique->ColonnesGrille();
  if (colonnes.empty() || colonnes == FColonnesEnCours) return;
  FColonnesEnCours = colonnes;
  DbGridSaisie->OrdonnerColonnes(colonnes);
  for (TColumn& c : DbGridSaisie->Columns()) {
    if (c.FieldName == "LE_TAUX") c.Largeur = 45;
    if (c.FieldName == "TMP_LE_DEB_PIV" || c.FieldName == "TMP_LE_CRE_PIV") c.Largeur = 80;
  }
  AdapterColonnesPeriode();
}

// Shows or hides the journal, month and year columns and sets whether they can be typed, according
// to ColonnesPeriode. LimiterAuMois and SaisieAuKm must be set in the logic beforehand, as the
// callers do. AppliquerColonnes comes after the loop, then the label takes the width that is left.
void TFormSaisieEcrGrille::AdapterColonnesPeriode() {
  const TSaisieEcrGrille::TColonnesPeriode p = FLogique->ColonnesPeriode();
  auto& lecture = DbGridSaisie->ColonnesLectureSeule;
  for (TColumn& c : DbGridSaisie->Columns()) {
    if (c.FieldName == "JNL_CODE") {
      c.Visible = p.JournalVisible;
      c.Largeur = 40;
      if (p.JournalVisible) lecture.erase("JNL_CODE"); else lecture.insert("JNL_CODE");
    } else if (c.FieldName == "ECR_MOIS" || c.FieldName == "ECR_ANNEE") {
      c.Visible = p.PeriodeVisible;
      c.Largeur = c.FieldName == "ECR_MOIS" ? 30 : 40;
      if (p.PeriodeEditable) lecture.erase(c.FieldName); else lecture.insert(c.FieldName);
    }
  }
  DbGridSaisie->AppliquerColonnes();
  RedimensionnerLibelle();
}

void TFormSaisieEcrGrille::RedimensionnerLibelle() {
  const int libelle = DbGridSaisie->ChercherColonneParChamp("LE_LIB");
  if (libelle < 0) return;
  int autres = 0;
  for (int c = 0; c < DbGridSaisie->Modele()->columnCount(); ++c)
    if (c != libelle && !DbGridSaisie->isColumnHidden(c)) autres += DbGridSaisie->columnWidth(c);
  // The label takes what the other visible columns leave, with a minimum of 100. For a grid 900
  // wide and 500 of other columns, it gets 900 - 500 - 55 = 345; with 800 of other columns the 45
  // left becomes 100.
  const int largeur = std::max(100, DbGridSaisie->width() - autres - 55);
  // The width is set only when it differs, because this method is called on each resize of the
  // viewport and would otherwise cause needless layout work.
  if (DbGridSaisie->columnWidth(libelle) != largeur) DbGridSaisie->setColumnWidth(libelle, largeur);
}

// The option goes to the logic before the sheet is validated, since the reload depends on it.
// Without an open sheet it is simply kept for the next load. If the reload is refused, the box,
// the logic and the columns all return to their former state together.
void TFormSaisieEcrGrille::MoisClic(bool Coche) {
  FLogique->LimiterAuMois = Coche;
  AdapterColonnesPeriode();
  if (!FLogique->Feuille().Active()) return;
  EnTeteVersLogique();
  if (FLogique->ValiderEnTete()) {
    FLogique->ApresDefilement();
    NouvelleLigneGrille();
    return;
  }
  // Not reloaded: the option stays as it was.
  const QSignalBlocker b(CheckBoxMois);
  CheckBoxMois->setChecked(!Coche);
  FLogique->LimiterAuMois = !Coche;
  AdapterColonnesPeriode();
}

// Switching on forces the order of creation and locks the sort list; switching off returns to the
// date order and reloads the sheet if the header is accepted. The order is applied at the end in
// both cases.
void TFormSaisieEcrGrille::KmClic(bool Coche) {
  FLogique->SaisieAuKm = Coche;
  AdapterColonnesPeriode();
  FLogique->OrdreTri = Coche ? otgCreation : otgDate;
  ComboBoxOrdreTri->setCurrentIndex(FLogique->OrdreTri);
  ComboBoxOrdreTri->setEnabled(!Coche);
  if (Coche) {
    if (FLogique->Feuille().Active()) DbGridSaisie->setFocus();
  } else if (FLogique->Feuille().Active()) {
    EnTeteVersLogique();
    if (FLogique->ValiderEnTete()) {
      FLogique->ApresDefilement();
      NouvelleLigneGrille();
    }
  }
  FLogique->AppliquerOrdreTri();
}

// Appends a row and places the cursor in it. It only acts on an open sheet in browse state, so a
// row being typed is never abandoned by this call.
void TFormSaisieEcrGrille::NouvelleLigneGrille() {
  TMemTable& f = FLogique->Feuille();
  if (!f.Active() || f.State() != dsBrowse) return;
  // A new entry starts at the end of the sheet; an unbalanced one goes on where it is.
  const IGenererEcriture& g = FLogique->Generateur();
  // After an entry of 100 in debit and 100 in credit the balance is zero, and the new row goes to
  // the end. With only the 100 in debit, the balance is 100 and the row is added where the entry
  // stands.
  if (g.GetNbLignes() == 0 || g.GetSolde() == Currency()) f.Last();
  // AjouterNouvelleLigne can ask for a column through SelectionnerColonne, which records it here.
  // It is emptied beforehand so that an old request is not followed, and without a new one the
  // cursor goes to the account.
  FColonneDemandee.clear();
  FLogique->AjouterNouvelleLigne();
  // The new row was a counterpart posted at once: the entry it balanced is followed by a new one.
  if (f.State() == dsBrowse && FNouvelleLigneAFaire) {
    // The flag raised by the counterpart's post is lowered here, otherwise ApresTouche would add
    // one row too many. The second addition is not tested again, so at most two are made per call.
    FNouvelleLigneAFaire = false;
    FColonneDemandee.clear();
    if (g.GetNbLignes() == 0 || g.GetSolde() == Currency()) f.Last();
    FLogique->AjouterNouvelleLigne();
  }
  DbGridSaisie->setFocus();
  DbGridSaisie->SelectionnerChamp(FColonneDemandee.empty() ? std::string("CPT_CODE") : FColonneDemandee, true);
}

// The logic uses this to place the cursor. With Focus the field is also recorded in
// FColonneDemandee, which NouvelleLigneGrille and EcritureTypeClic read once the logic has
// returned; without it, their own setFocus and selection would undo the request.
void TFormSaisieEcrGrille::SelectionnerColonne(const std::string& Champ, bool Focus) {
  if (Focus) FColonneDemandee = Champ;
  if (Focus) DbGridSaisie->setFocus();
  DbGridSaisie->SelectionnerChamp(Champ, Focus);
}

// FLegende and FSuffixeTitre are stored apart so that either can change without losing the other;
// AfficherLegende joins them in the same way. While a suffix is shown the template button is
// disabled, and ToucheGrille and KeyDown test that button before they serve F3.
void TFormSaisieEcrGrille::AfficherEcritureType(const std::string& Suffixe) {
  FSuffixeTitre = Suffixe;
  setWindowTitle(QString::fromStdString(Suffixe.empty() ? FLegende : FLegende + " " + Suffixe));
  BitBtnEcrType->setEnabled(Suffixe.empty());
}

// The grid's shared editors are compared one by one as well, so they count as part of the grid
// even when they are not among its descendants. The focus handler and Echap rely on this to know
// whether the operator is still in the grid.
bool TFormSaisieEcrGrille::WidgetDeLaGrille(const QWidget* W) const {
  if (W == nullptr) return false;
  if (W == DbGridSaisie || DbGridSaisie->isAncestorOf(W)) return true;
  for (const QWidget* e : std::initializer_list<const QWidget*>{DbGridSaisie->EditCompte(), DbGridSaisie->EditMonnaie(),
                                                               DbGridSaisie->EditJournal(), DbGridSaisie->EditListe(),
                                                               DbGridSaisie->EditTaux(), DbGridSaisie->EditDate()})
    if (W == e) return true;
  return false;
}

// Works as a pair with ApresChargement: the focus is noted before the wait window takes it and
// given back afterwards.
void TFormSaisieEcrGrille::AvantChargement() { FFocusAvantChargement = QApplication::focusWidget(); }

void TFormSaisieEcrGrille::ApresChargement() {
  // The wait window was the active one; the form takes the activation back with its focus.
  if (!isVisible()) return;
  if (!isActiveWindow()) {
    activateWindow();
    // The activation comes back as an event: taken now, before the focus is given.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  }
  // The focus is given back only to a widget of this window, so a load started from elsewhere does
  // not pull the focus there. The pointer is then cleared so that it is not used for a later load.
  if (FFocusAvantChargement && FFocusAvantChargement->window() == window()) FFocusAvantChargement->setFocus();
  FFocusAvantChargement = nullptr;
}

void TFormSaisieEcrGrille::AfficherPlusieursJours(bool Visible) {
  LabelBorJourDif->setVisible(Visible);
  ContexteBorJourDif->setVisible(Visible);
}

// isVisibleTo tells whether the button would show if the form were shown, so the answer is right
// even before the window is displayed. Where simplified entry is not offered, the hint stays
// hidden.
void TFormSaisieEcrGrille::AfficherMasqueSaisie(const std::string& Texte, bool Visible) {
  LabelMasque->setText(QString::fromStdString(Texte));
  LabelMasque->setVisible(Visible && XPBitBtnSaisieSimple->isVisibleTo(this));
}

// An empty text keeps the last message, so the label can be hidden or shown again without giving
// its wording.
void TFormSaisieEcrGrille::AfficherDoublonPiece(const std::string& Texte, bool Visible) {
  if (!Texte.empty()) LabelDoublonPiece->setText(QString::fromStdString(Texte));
  LabelDoublonPiece->setVisible(Visible);
}

void TFormSaisieEcrGrille::EcritureTypeClic() {
  TMemTable& f = FLogique->Feuille();
  if (!f.Active()) {
    ChargerMois();
    return;
  }
  // Closing the editor puts the typed value into the row, so that the command does not work on the
  // former one. Most commands of this form begin with the same line, and a new command that reads
  // or moves the row needs it too.
  if (DbGridSaisie->EditionEnCours()) DbGridSaisie->ValiderEdit(0, Qt::NoModifier);
  TMemTable& liste = FLogique->ListeEcrituresTypes();
  std::string code;
  if (!liste.IsEmpty()) {
    if (ChoisirLigne(liste, "ET_CODE", {.NomChamp = "Code écriture type"})) code = liste.FieldByName("ET_CODE").AsString();
  }
  FColonneDemandee.clear();
  // An empty list and a cancelled choice both give an empty code, which ends any template in
  // progress.
  if (code.empty()) FLogique->SetEcrType("");
  else FLogique->DemarrerEcritureType(code);
  DbGridSaisie->setFocus();
  if (!FColonneDemandee.empty()) DbGridSaisie->SelectionnerChamp(FColonneDemandee, true);
}

TSaisieEcrGrille::TTypeRecherche TFormSaisieEcrGrille::TypeRecherche() const {
  for (int i = 0; i < 6; ++i)
    if (RadioRecherche[i]->isChecked()) return static_cast<TSaisieEcrGrille::TTypeRecherche>(i);
  return TSaisieEcrGrille::trDate;
}

// Restarts the search after a change. An empty text resets the results with -2; otherwise the
// search waits for the timer, or runs at once when Differer is false.
void TFormSaisieEcrGrille::RelancerRecherche(bool Differer) {
  TimerRecherche->stop();
  if (EditRecherche->text().isEmpty()) {
    FLogique->AfficherResultatRecherche(-2);
    return;
  }
  if (Differer) TimerRecherche->start();
  else LancerRecherche();
}

// Runs the search and shows one of its results. AfficherResultatRecherche takes -2 to forget the
// former search, -1 when nothing was found, and otherwise a position in LstRecherche. The timer is
// stopped first because a direct call can arrive while it is still counting.
void TFormSaisieEcrGrille::LancerRecherche() {
  TimerRecherche->stop();
  FLogique->AfficherResultatRecherche(-2);
  TMemTable& f = FLogique->Feuille();
  if (EditRecherche->text().isEmpty() || !f.Active() || f.IsEmpty()) return;
  const int32_t courant = f.FieldByName("LE_CODE").AsInteger();
  if (FLogique->ChercherLignes(TypeRecherche(), EditRecherche->text().toStdString()) == 0) {
    FLogique->AfficherResultatRecherche(-1);
    return;
  }
  const std::vector<int32_t>& l = FLogique->LstRecherche;
  const auto ici = std::find(l.begin(), l.end(), courant);
  if (EditRecherche->hasFocus() || ici == l.end()) FLogique->AfficherResultatRecherche(0);
  else FLogique->AfficherResultatRecherche(static_cast<int>(ici - l.begin()));
}

// Searches for the value of the current cell, with a type that depends on its column. Columns
// without a type of their own, such as the VAT code, search for the row's account.
void TFormSaisieEcrGrille::RechercherCellule() {
  TMemTable& f = FLogique->Feuille();
  if (!f.Active() || f.IsEmpty()) return;
  if (DbGridSaisie->EditionEnCours()) DbGridSaisie->ValiderEdit(0, Qt::NoModifier);
  const std::string champ = ChampColonneCourante();
  TSaisieEcrGrille::TTypeRecherche type = TSaisieEcrGrille::trCompte;
  std::string valeur = Trim(f.FieldByName("CPT_CODE").AsString());
  if (champ == "ECR_ANNEE" || champ == "ECR_MOIS" || champ == "LE_JOUR") {
    type = TSaisieEcrGrille::trDate;
    // The date is rebuilt from the three fields of the row: day 5, month 3 and year 2025 give
    // "05/03/2025".
    valeur = Format("%.2d/%.2d/%.4d", f.FieldByName("LE_JOUR").AsInteger(), f.FieldByName("ECR_MOIS").AsInteger(),
                    f.FieldByName("ECR_ANNEE").AsInteger());
  } else if (champ == "LE_PIECE") {
    type = TSaisieEcrGrille::trPiece;
    valeur = f.FieldByName("LE_PIECE").AsString();
  } else if (champ == "LE_LIB") {
    type = TSaisieEcrGrille::trLibelle;
    valeur = f.FieldByName("LE_LIB").AsString();
  } else if (champ == "LE_DEB_ORG" || champ == "LE_CRE_ORG") {
    type = TSaisieEcrGrille::trSomme;
    const Currency d = f.FieldByName("LE_DEB_ORG").AsCurrency();
    // A non-zero debit is taken, otherwise the credit, so the search works from either amount
    // column whichever side holds the amount.
    valeur = (d != Currency() ? f.FieldByName("LE_DEB_ORG") : f.FieldByName("LE_CRE_ORG")).AsString();
  }
  RadioRecherche[type]->setChecked(true);
  {
    // Without the block, the new text would start the half-second timer; the search is run
    // directly at the end of the method instead.
    const QSignalBlocker bloque(EditRecherche);
    EditRecherche->setText(QString::fromStdString(valeur));
  }
  EditRecherche->setFocus();
  RelancerRecherche(false);
}

// Returns true for the keys consumed by the search box. The others go back to FiltrerEvenement,
// which hands them to the base filter.
bool TFormSaisieEcrGrille::ToucheRecherche(QKeyEvent& Event) {
  switch (Event.key()) {
    case Qt::Key_Up:
      FLogique->AfficherResultatRecherche(FLogique->IdxRecherche() - 1);
      return true;
    case Qt::Key_Down:
      FLogique->AfficherResultatRecherche(FLogique->IdxRecherche() + 1);
      return true;
    // In an amount the full stop becomes the decimal comma. For the other types it is typed as it
    // is, since it may belong to a label or a piece number.
    case Qt::Key_Period:
      if (TypeRecherche() != TSaisieEcrGrille::trSomme) return false;
      EditRecherche->insert(",");
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // Enter leaves the box for the most useful place: the searched column of the result shown,
      // or the grid when nothing was found, or the journal box when no sheet is open.
      if (!FLogique->LstRecherche.empty()) {
        DbGridSaisie->setFocus();
        DbGridSaisie->SelectionnerChamp(FLogique->ColonneRecherche(TypeRecherche()), true);
      } else if (FLogique->Feuille().Active()) {
        DbGridSaisie->setFocus();
      } else {
        EditJournal->setFocus();
      }
      return true;
    default:
      return false;
  }
}

// One key has two uses. On the piece column it looks for the next piece; on any other it swaps the
// line's debit and credit, and the cursor follows the column returned, if there is one.
void TFormSaisieEcrGrille::ToucheF11() {
  if (DbGridSaisie->EditionEnCours()) DbGridSaisie->ValiderEdit(0, Qt::NoModifier);
  if (ChampColonneCourante() == "LE_PIECE") {
    FLogique->ChercherPieceSuivante();
    return;
  }
  const std::string colonne = FLogique->InverserDebitCreditLigne();
  if (!colonne.empty()) DbGridSaisie->SelectionnerChamp(colonne, true);
}

// Builds the context menu afresh for the current row and returns null when the logic opens none.
// The items' states come from a single MenuGrille result, so they agree with one another. The
// QMenu is found by its object name and reused between calls. The shorter menu for entries picked
// with the mouse returns early.
QMenu* TFormSaisieEcrGrille::PreparerMenuGrille() {
  const bool souris = DbGridSaisie->MultiSelectSouris && !DbGridSaisie->LstEcrCodeSelect.empty();
  const TSaisieEcrGrille::TMenuGrille m = FLogique->MenuGrille(souris, FLogique->MultiSelInfo);
  if (!m.Ouvert) return nullptr;
  auto* menu = findChild<QMenu*>("PopupMenuGrille");
  if (menu == nullptr) {
    menu = new QMenu(this);
    menu->setObjectName("PopupMenuGrille");
  }
  menu->clear();
  // Adds one item and returns its action, which callers use for a check mark, an icon or a name.
  const auto item = [](QMenu* Menu, const std::string& Texte, bool Actif, const QKeySequence& Raccourci,
                       std::function<void()> Action) {
    QAction* a = Menu->addAction(QString::fromStdString(Texte));
    a->setEnabled(Actif);
    if (!Raccourci.isEmpty()) {
      // Shown with the item; the grid serves the key itself while the menu is closed.
      a->setShortcut(Raccourci);
      a->setShortcutContext(Qt::WidgetShortcut);
    }
    QObject::connect(a, &QAction::triggered, Menu, [Action] { Action(); });
    return a;
  };
  QMenu* sous = menu->addMenu(QString::fromUtf8("Modifier / Copier / Coller / Supprimer..."));
  sous->setEnabled(m.SousMenuEcriture);
  item(sous, m.LibModifierCopier, m.ModifierCopier, QKeySequence(), [this] { ModifierCopierEcrituresClic(); });
  item(sous, m.LibCopierEcriture, m.CopierEcriture, QKeySequence(Qt::CTRL | Qt::Key_C), [this] { CopierEcrituresClic(); });
  item(sous, "Coller...", m.Coller, QKeySequence(Qt::CTRL | Qt::Key_V), [this] { CollerEcrituresClic(); });
  item(sous, "Supprimer une ligne", m.SupprimerLigne, QKeySequence(Qt::CTRL | Qt::Key_Delete),
       [this] { FLogique->SupprimerLigne(true); });
  // The mouse selection is read as it was when the menu was built, and an empty list asks for the
  // current entry. The selection is dropped afterwards because its codes name entries that the
  // command was asked to delete.
  item(sous, m.LibSupprimerEcriture, m.SupprimerEcriture, QKeySequence(Qt::SHIFT | Qt::Key_Delete), [this, souris] {
    FLogique->SupprimerEcritures(souris ? DbGridSaisie->LstEcrCodeSelect : std::vector<int32_t>());
    DbGridSaisie->LstEcrCodeSelect.clear();
    DbGridSaisie->MultiSelectSouris = false;
  });
  const auto ajouterVerification = [&] {
    // m is copied into the action, since the menu is still open after this method has returned and
    // its local variables are gone.
    QAction* verif = item(menu, m.LibVerification, m.Verification, QKeySequence(), [this, m] {
      FLogique->MarquerVerification(m.TagVerification == 0, DbGridSaisie->LstEcrCodeSelect);
      if (DbGridSaisie->LstEcrCodeSelect.empty()) DbGridSaisie->MultiSelectSouris = false;
    });
    verif->setObjectName("MenuItemVerifEcriture");
    verif->setData(m.TagVerification);
  };
  if (souris) {
    // The picked entries' cheques go on one deposit slip.
    if (BordereauRemiseChequeSaisieInstalle())
      item(menu, "Bordereau remise de chèque...", m.RemiseCheques, QKeySequence(),
           [this] { GenererBordereauRemiseChequeSaisie(FLogique->EcrCodeCourant()); });
    ajouterVerification();
    return menu;
  }
  item(menu, "Duplication", m.Duplication, QKeySequence(Qt::Key_F7), [this] { DbGridSaisie->Dupliquer(); });
  item(menu, "Copier pour duplication", m.CopierPourDuplication, QKeySequence(Qt::ALT | Qt::Key_F7),
       [this] { DbGridSaisie->CopierPourDupliquer(); });
  if (FenetresSaisie().Disponible(IFenetresSaisie::fsTVAEncaissement))
    item(menu, "Sélection des factures d'un réglement...", m.SelectionFactures, QKeySequence(Qt::CTRL | Qt::Key_F3),
         [this] { SelectionFacturesClic(); });
  item(menu, "Chercher pièce suivante / Inverser débit crédit de la ligne", m.ToucheF11, QKeySequence(Qt::Key_F11),
       [this] { ToucheF11(); });
  item(menu, "Inverser débit crédit de toute l'écriture", m.InverserEcriture, QKeySequence(Qt::CTRL | Qt::Key_I),
       [this] { FLogique->InverserDebitCreditEcriture(); });
  item(menu, "Echéancier...", m.Echeancier, QKeySequence(Qt::CTRL | Qt::Key_E),
       [this] { FLogique->ModifierEcheancierLigne(); });
  item(menu, "Résultat précédent", m.ResultatPrecedent, QKeySequence(Qt::ALT | Qt::Key_Up),
       [this] { FLogique->AfficherResultatRecherche(FLogique->IdxRecherche() - 1); });
  item(menu, "Résultat suivant", m.ResultatSuivant, QKeySequence(Qt::ALT | Qt::Key_Down),
       [this] { FLogique->AfficherResultatRecherche(FLogique->IdxRecherche() + 1); });
  item(menu, "Ecriture &type...", m.OutilsLigne && BitBtnEcrType->isEnabled(), QKeySequence(Qt::Key_F3),
       [this] { EcritureTypeClic(); });
  item(menu, "Cont&repartie...", m.OutilsLigne, QKeySequence(Qt::Key_F8), [this] { ContrepartieClic(); });
  if (BoutonGED->GedAutorisee()) {
    item(menu, "O&uvrir le document", true, QKeySequence(), [this] { MenuGED(&TBoutonGED::MenuItemOuvrirDoc, false); });
    std::string nomDocument;
    if (!DataModuleBDDCommun().ModeAccesClient()) {
      item(menu, "Lier un &document...", true, QKeySequence(), [this] { MenuGED(&TBoutonGED::MenuItemLierDoc, false); });
      item(menu, "Supprimer le lien avec le document...", true, QKeySequence(),
           [this] { MenuGED(&TBoutonGED::MenuItemSupprimerLien, true); });
    } else if (DocumentPaniere(nomDocument) >= 0) {
      // The basket's selected document goes to a row whose entry has none yet.
      TMemTable& f = FLogique->Feuille();
      const bool sansLien = f.Active() && !f.IsEmpty() && f.FieldByName("ECR_GED").AsString().empty();
      item(menu, "Lier le document iVarko à l'écriture", sansLien, QKeySequence(), [this] { LierDocumentPaniereClic(); });
    }
    item(menu, "C&oller un document", true, QKeySequence(), [this] { MenuGED(&TBoutonGED::MenuItemCollerDoc, false); });
  }
  item(menu, "Rec&herche d'écritures...", BitBtnRechSomme->isEnabled(), QKeySequence(), [this] { BitBtnRechSommeClick(); });
  if (FLogique->ExtournablePossible()) {
    QAction* ext = item(menu, "Ecriture extournable", FLogique->GrilleEditable() && FLogique->Feuille().State() == dsBrowse,
                        QKeySequence(Qt::CTRL | Qt::Key_T),
                        [this] { CheckBoxExtournableClick(!FLogique->Feuille().FieldByName("ECR_EXT").AsBoolean()); });
    ext->setCheckable(true);
    ext->setChecked(FLogique->Feuille().FieldByName("ECR_EXT").AsBoolean());
  }
  item(menu, m.LibNote.empty() ? "Note d'écriture..." : m.LibNote, m.Note, QKeySequence(Qt::CTRL | Qt::Key_N),
       [this] { NoteEcritureClic(); });
  if (GestionAnalytiqueActive())
    item(menu, "Analytique...", FLogique->AnalytiquePossible(), QKeySequence(Qt::CTRL | Qt::Key_A), [this] { AnalytiqueClic(); });
  if (BordereauRemiseChequeSaisieInstalle())
    item(menu, "Bordereau remise de chèque...", m.RemiseCheques, QKeySequence(),
         [this] { GenererBordereauRemiseChequeSaisie(FLogique->EcrCodeCourant()); });
  if (ReglementFactureSaisieInstalle() && m.ReglementFactureVisible)
    item(menu, "Réglement facture", m.ReglementFacture, QKeySequence(), [this] { ReglementFactureClic(); });
  // The third-party submenu needs an account, and one that is managed as a third party for this
  // nature of journal. An account beginning with F, such as F0012, also gets the shared card; the
  // others get only the dossier's.
  if (!FLogique->CompteCourant().empty() && CompteGereTiers(FLogique->CompteCourant(), FLogique->InfoJournal().Nature == 3)) {
    QMenu* tiers = menu->addMenu(QString::fromUtf8("T&iers..."));
    // Each item marked with what it does: add the third party, or open its card.
    const TSaisieEcrGrille::TMarquesTiers marques = FLogique->MarquerMenuTiers();
    const auto marquer = [this](QAction* Item, TSaisieEcrGrille::TMarqueTiers Marque) {
      using M = TSaisieEcrGrille::TMarqueTiers;
      Item->setProperty("Marque", Marque == M::AjouterTiers ? "Ajouter_tiers" : Marque == M::Tiers ? "Tiers..." : "");
      Item->setIcon(Marque == M::AjouterTiers ? style()->standardIcon(QStyle::SP_FileDialogNewFolder)
                    : Marque == M::Tiers      ? style()->standardIcon(QStyle::SP_FileDialogDetailedView)
                                              : QIcon());
    };
    marquer(item(tiers, "Dossier...", true, QKeySequence(), [this] { TiersClic(true); }), marques.Dossier);
    if (FLogique->CompteCourant().rfind('F', 0) == 0)
      marquer(item(tiers, "Commun...", true, QKeySequence(), [this] { TiersClic(false); }), marques.Commun);
  }
  item(menu, "P&lan comptable...", m.OutilsLigne, QKeySequence(Qt::Key_F6), [this] { BitBtnComptesClick(); });
  if (GrandLivreRevisionInstalle())
    item(menu, "&Grand livre...", true, QKeySequence(Qt::CTRL | Qt::Key_F6), [this] { BitBtnGrandLivreClick(); });
  if (BitBtnParametre->isEnabled())
    item(menu, "&Paramètres...", true, QKeySequence(), [this] { BitBtnParametreClick(); });
  if (BitBtnAbrev->isEnabled())
    item(menu, "Liste des &abréviations", true, QKeySequence(Qt::Key_F5), [this] { BitBtnAbrevClick(); });
  if (BitBtnNotes->isEnabled())
    item(menu, "&Notes de compte...", true, QKeySequence(Qt::Key_F4), [this] { BitBtnNotesClick(); });
  if (LettrageSaisieInstalle())
    item(menu, "L&ettrage...", m.OutilsLigne, QKeySequence(), [this] { BitBtnLettrageClick(); });
  if (EditionJournalSaisieInstallee())
    item(menu, "Edition du &journal...", true, QKeySequence(), [this] { XPBitBtnEditionJnlClick(); });
  item(menu, "Code TVA...", m.CodeTVA, QKeySequence(Qt::Key_F9), [this] { CodeTVAClic(); });
  // The origin and verification filters reload the sheet on the current line.
  const auto recharger = [this] {
    TMemTable& f = FLogique->Feuille();
    FLogique->ChargerFeuille(true, f.Active() && !f.IsEmpty() ? f.FieldByName("LE_CODE").AsInteger() : -1, true);
  };
  QMenu* origines = menu->addMenu(QString::fromUtf8("Filtrer l'origine des écritures"));
  // The texts are indexed by TOrigineEcr, and the loop's position becomes the filter, so their
  // order must be that of the enumeration. The verification filters below follow the same rule
  // with TFiltreEcr.
  const char* libellesOrigine[] = {"Toutes",
                                   "Saisies",
                                   "Saisies depuis la panière",
                                   "Saisies depuis i-Praxova (i-Capto, i-Volta, Vantelo)",
                                   "Transférées depuis un relevé bancaire",
                                   "Importées depuis JAFO",
                                   "Importées depuis QuibClient",
                                   "Importées",
                                   "Assistant virtuel"};
  for (int i = toeToutes; i <= toeRobot; ++i) {
    QAction* a = item(origines, libellesOrigine[i], true, QKeySequence(), [this, i, recharger] {
      FLogique->FiltreOrigine = static_cast<TOrigineEcr>(i);
      recharger();
    });
    a->setCheckable(true);
    a->setChecked(FLogique->FiltreOrigine == i);
  }
  ajouterVerification();
  QMenu* filtres = menu->addMenu(QString::fromUtf8("Filtrer les écritures"));
  const char* libellesFiltre[] = {"Toutes", "Vérifiées", "Non vérifiées"};
  for (int i = tfeToutes; i <= tfeNonVerifier; ++i) {
    QAction* a = item(filtres, libellesFiltre[i], true, QKeySequence(), [this, i, recharger] {
      FLogique->FiltreEcriture = static_cast<TFiltreEcr>(i);
      recharger();
    });
    a->setCheckable(true);
    a->setChecked(FLogique->FiltreEcriture == i);
  }
  // The tool buttons follow the row.
  MajExtournable();
  // These buttons take their state from the row only when this menu is prepared, even though they
  // stand outside it.
  XPBitBtnSaisieSimple->setEnabled(FLogique->SaisieSimplePossible());
  BitBtnContr->setEnabled(m.OutilsLigne);
  BitBtnComptes->setEnabled(m.OutilsLigne);
  BitBtnLettrage->setEnabled(m.OutilsLigne);
  return menu;
}

// An empty result means that no entry was picked with the mouse, and the logic then works on the
// current one. Callers also use it to tell the two cases apart.
std::vector<int32_t> TFormSaisieEcrGrille::SelectionSouris() const {
  return DbGridSaisie->MultiSelectSouris ? DbGridSaisie->LstEcrCodeSelect : std::vector<int32_t>();
}

// Ctrl+click adds to or removes from the picked entries through GererMultiSelect, while a plain
// click passes true as its last argument and leaves mouse mode. An empty row being inserted is
// ignored.
void TFormSaisieEcrGrille::ClicGaucheGrille(Qt::KeyboardModifiers Touches) {
  const bool ctrl = Touches & Qt::ControlModifier;
  TMemTable& f = FLogique->Feuille();
  if (!f.Active() || f.IsEmpty() || (f.State() == dsInsert && FLogique->LigneVide())) return;
  const int32_t ecr = f.FieldByName("ECR_CODE").AsInteger();
  // An entry code of zero or less has no stored entry behind it, so it cannot be picked.
  if (ctrl && ecr <= 0) return;
  if (ctrl && DbGridSaisie->EditionEnCours()) DbGridSaisie->ValiderEdit(0, Qt::NoModifier);
  DbGridSaisie->MultiSelectSouris = ctrl;
  FLogique->GererMultiSelect(DbGridSaisie->LstEcrCodeSelect, ecr, !ctrl);
  DbGridSaisie->viewport()->update();
}

// Without a mouse selection the window opens on the first code; with one it gets -1 and the whole
// list. The current line is noted before the window opens, and the sheet returns to it afterwards.
// After changes to a selection, -1 is passed because no single line is to be found again.
// Cancelling keeps the selection.
void TFormSaisieEcrGrille::ModifierCopierEcrituresClic() {
  const std::vector<int32_t> selection = SelectionSouris();
  const std::vector<int32_t> codes = FLogique->EcrituresCommande(selection);
  if (codes.empty() || !FenetreModifDteJnl) return;
  const int32_t le = FLogique->LeCodeCourant();
  if (!FenetreModifDteJnl(selection.empty() ? codes.front() : -1, codes)) return;
  DbGridSaisie->MultiSelectSouris = false;
  DbGridSaisie->LstEcrCodeSelect.clear();
  FLogique->MultiSelInfo.clear();
  FLogique->ApresModificationEcritures(selection.empty() ? le : -1);
}

void TFormSaisieEcrGrille::CopierEcrituresClic() {
  if (DbGridSaisie->EditionEnCours()) DbGridSaisie->ValiderEdit(0, Qt::NoModifier);
  FLogique->CopierEcritures(SelectionSouris());
}

void TFormSaisieEcrGrille::CollerEcrituresClic() {
  if (DbGridSaisie->EditionEnCours()) DbGridSaisie->ValiderEdit(0, Qt::NoModifier);
  if (!FLogique->PreparerCollerEcritures()) {
    if (Trim(FLogique->Journal()).empty()) EditJournal->setFocus();
    return;
  }
  // The period is tested before the paste window opens: without a month and a year there is no
  // sheet to refresh after the paste.
  const bool periode = FLogique->Mois() > 0 && FLogique->Annee() > 0;
  if (FenetreCollerEcriture && FenetreCollerEcriture(FLogique->Journal()) && periode)
    FLogique->ApresModificationEcritures(FLogique->LeCodeCourant());
}

void TFormSaisieEcrGrille::SelectionFacturesClic() {
  if (DbGridSaisie->EditionEnCours()) DbGridSaisie->ValiderEdit(0, Qt::NoModifier);
  std::string colonne;
  if (FLogique->SelectionnerFacturesReglement(colonne) && !colonne.empty()) DbGridSaisie->SelectionnerChamp(colonne, true);
}

void TFormSaisieEcrGrille::CodeTVAClic() {
  if (!FLogique->MenuGrille(false, {}).CodeTVA) return;
  if (DbGridSaisie->EditionEnCours()) DbGridSaisie->ValiderEdit(0, Qt::NoModifier);
  TMemTable& f = FLogique->Feuille();
  TFormChoixDateEcrTVA choix(this);
  FLogique->CodeTVAF9 = false;
  // The row is put in edit only when it is in neither edit nor insert state, because a row being
  // inserted must remain one.
  if (f.State() != dsEdit && f.State() != dsInsert) f.Edit();
  if (choix.ShowModal() != mrOk || Trim(choix.CodeTVA()).empty()) return;
  // The column first: entering it would forget the choice.
  DbGridSaisie->SelectionnerChamp("TVA_CODE", true);
  FLogique->ChoisirCodeTVA(Trim(choix.CodeTVA()), choix.DateTVA());
}

void TFormSaisieEcrGrille::ContrepartieClic() {
  if (!FLogique->Feuille().Active()) return;
  if (DbGridSaisie->EditionEnCours()) DbGridSaisie->ValiderEdit(0, Qt::NoModifier);
  FLogique->ContrepartieManuelle();
  DbGridSaisie->setFocus();
}

void TFormSaisieEcrGrille::BitBtnComptesClick() {
  if (DbGridSaisie->EditionEnCours()) DbGridSaisie->ValiderEdit(0, Qt::NoModifier);
  std::string compte = FLogique->CompteCourant();
  const bool choisi = FenetresSaisie().ChoisirCompte("", "", compte);
  // A cancelled choice is passed on as an empty account, so the logic is told in both cases and
  // decides whether the cursor moves. A negative next column leaves it where it is.
  if (FLogique->CompteChoisiDansPlan(choisi ? compte : std::string())) {
    const int suivante = DbGridSaisie->ColonneSuivante(true, false);
    if (suivante >= 0) DbGridSaisie->SelectionnerChamp(suivante, false);
  }
  DbGridSaisie->setFocus();
}

void TFormSaisieEcrGrille::BitBtnGrandLivreClick() {
  if (!GrandLivreRevisionInstalle()) return;
  if (DbGridSaisie->EditionEnCours()) DbGridSaisie->ValiderEdit(0, Qt::NoModifier);
  AfficherGrandLivreSaisie(FLogique->CompteCourant());
  DbGridSaisie->setFocus();
}

// The dossier's settings affect the logic, the account editor and the columns. The first two are
// updated at once; forgetting the applied layout makes the next AppliquerColonnesJournal set the
// columns again, even if their text is unchanged.
void TFormSaisieEcrGrille::BitBtnParametreClick() {
  if (!AfficherParametresDossierSaisie()) return;
  FLogique->ApresParametresDossier();
  DbGridSaisie->InitParamEditCompte();
  FColonnesEnCours.clear();
}

void TFormSaisieEcrGrille::BitBtnAbrevClick() {
  if (IAbregesSaisie* a = AbregesSaisie()) a->Basculer(this);
}

void TFormSaisieEcrGrille::BitBtnNotesClick() {
  if (!BitBtnNotes->isEnabled()) return;
  if (DbGridSaisie->EditionEnCours()) DbGridSaisie->ValiderEdit(0, Qt::NoModifier);
  OuvrirNotesCompteSaisie(FLogique->CompteCourant(), FLogique->SaisieNP1() ? 10 : 0);
  DbGridSaisie->setFocus();
}

// PreparerLettrage fills the account and the line, or returns false to stop without a message from
// here. ApresLettrage receives the same line once the matching window is done. A business refusal
// is shown and ends the command before a new row is added.
void TFormSaisieEcrGrille::BitBtnLettrageClick() {
  if (!LettrageSaisieInstalle()) return;
  if (DbGridSaisie->EditionEnCours()) DbGridSaisie->ValiderEdit(0, Qt::NoModifier);
  try {
    std::string compte;
    int32_t le = 0;
    if (!FLogique->PreparerLettrage(compte, le)) return;
    LettrerCompteSaisie(compte, le, FLogique->GenerateurLettrage(le));
    FLogique->ApresLettrage(le);
  } catch (const EGestion& e) {
    KelMessageDlg::Afficher(e.what(), mtError, mbOKSeul);
    return;
  }
  if (FLogique->Feuille().Active()) NouvelleLigneGrille();
  DbGridSaisie->setFocus();
}

void TFormSaisieEcrGrille::XPBitBtnEditionJnlClick() {
  TEditionJournalSaisie e;
  if (!FLogique->PeriodeEditionJournal(e.DateDeb, e.DateFin)) return;
  e.Journal = FLogique->Journal();
  EditerJournalSaisie(e);
}

// Brings the reversal box in line with the current row. It runs after each key, and setChecked
// does not emit clicked, so updating the box does not start the command attached to it.
void TFormSaisieEcrGrille::MajExtournable() {
  const bool possible = FLogique->ExtournablePossible();
  CheckBoxExtournable->setVisible(possible);
  if (!possible) return;
  CheckBoxExtournable->setChecked(FLogique->Feuille().FieldByName("ECR_EXT").AsBoolean());
  // Changed only on an entry the grid lets the user change, between rows.
  CheckBoxExtournable->setEnabled(FLogique->GrilleEditable() && FLogique->Feuille().State() == dsBrowse);
}

void TFormSaisieEcrGrille::CheckBoxExtournableClick(bool Coche) {
  if (DbGridSaisie->EditionEnCours()) DbGridSaisie->ValiderEdit(0, Qt::NoModifier);
  FLogique->ModifierExtournable(Coche);
  // The box is read again from the sheet, so if the logic did not accept the change the former
  // state comes back.
  MajExtournable();
  DbGridSaisie->setFocus();
}

namespace {
const char* const CleRegistrePaniere = "Software\\VELTA-ROMIS\\Global\\Fenetres\\ZOZIvedid\\SaisiePaniereGrille";
}  // namespace

TFormVisuPanierePDF* TFormSaisieEcrGrille::VisuPaniere() const {
  return qobject_cast<TFormVisuPanierePDF*>(FVisuPaniere.data());
}

void TFormSaisieEcrGrille::ChargerPlansClassementAutorises() {
  if (DataModuleBDDCommun().ModeAccesClient()) return;
  LstArbogedIDAutorises = KELFact::PlansClassementAutorises();
}

// Gives the viewer the classification that matches the basket's journal, among those allowed to
// the user. ArbogedIdJournal then records that it has been done, so JournalTrouve leaves it alone
// for the following journals. Client access does not use it.
void TFormSaisieEcrGrille::AffecterPlanClassementPaniere(bool Valeur) {
  if (DataModuleBDDCommun().ModeAccesClient()) return;
  std::string chemin;
  int32_t id = -1;
  KELFact::PlanClassementAutorise(FJournalPaniere, LstArbogedIDAutorises, chemin, id);
  if (TFormVisuPanierePDF* visu = VisuPaniere()) visu->AffecterPlanClassement(id, chemin);
  ArbogedIdJournal = Valeur;
}

bool TFormSaisieEcrGrille::LierDocumentPaniereCoche() const {
  return PaniereVisible() && CheckBoxArchiverGed->isChecked() && BoutonGED->GedAutorisee();
}

// Returns the identifier of the selected document, or -1 when there is no viewer, when it is
// hidden or when nothing is selected. Nom is emptied first and filled only with a valid
// identifier, so a caller never reads the name of an earlier document.
int64_t TFormSaisieEcrGrille::DocumentPaniere(std::string& Nom) const {
  Nom.clear();
  TFormVisuPanierePDF* visu = VisuPaniere();
  if (!visu || !visu->isVisible()) return -1;
  const int64_t id = visu->DocIdSelectionne(sdDocEnCours);
  if (id >= 0) Nom = visu->NomDocEnCours();
  return id;
}

int32_t TFormSaisieEcrGrille::PlanClassementPaniere() const {
  TFormVisuPanierePDF* visu = VisuPaniere();
  return visu ? visu->IdPlanClassement() : -1;
}

int32_t TFormSaisieEcrGrille::ArchiverDocumentPaniere(int32_t ArbogedID, TDateTime Date, const std::string& Nom) {
  TFormVisuPanierePDF* visu = VisuPaniere();
  return visu ? visu->Archiver(ArbogedID, Date, Nom, true) : -1;
}

void TFormSaisieEcrGrille::LierDocumentPaniereClic() {
  if (DbGridSaisie->EditionEnCours()) DbGridSaisie->ValiderEdit(0, Qt::NoModifier);
  try {
    FLogique->LierDocumentPaniere();
  } catch (const EGestion& e) {
    KelMessageDlg::Afficher(e.what(), mtError, mbOKSeul);
  }
  DbGridSaisie->setFocus();
}

// Only the first journal found since the basket was opened sets the classification; opening the
// basket lowers ArbogedIdJournal again.
void TFormSaisieEcrGrille::JournalTrouve(const std::string& Code) {
  if (!PaniereVisible() || ArbogedIdJournal) return;
  FJournalPaniere = Code;
  AffecterPlanClassementPaniere(true);
}

// Enters or leaves basket entry. Entering empties the journal, saves the window's place, hides the
// other windows and opens the viewer. Leaving does the reverse, after storing the place used in
// basket mode. In client access only the viewer opens or closes, and the rest of the form does not
// change.
void TFormSaisieEcrGrille::XPSpeedButtonPaniereClick(bool Bas) {
  if (!BoutonGED->GedAutorisee()) return;
  // The viewer is created only if there is none, then shown and activated. It receives a callback
  // that closes this form, so the viewer can end the whole entry session.
  const auto ouvrirVisu = [this] {
    if (!FVisuPaniere && CreerVisuPaniere) FVisuPaniere = CreerVisuPaniere([this] { close(); });
    if (FVisuPaniere) {
      FVisuPaniere->show();
      FVisuPaniere->activateWindow();
    }
  };
  if (DataModuleBDDCommun().ModeAccesClient()) {
    // In client access the toggle only opens and closes the viewer; "Lier le document" goes with it.
    if (Bas)
      ouvrirVisu();
    else if (PaniereVisible())
      FVisuPaniere->close();
    CheckBoxArchiverGed->setVisible(PaniereVisible());
    return;
  }
  // Asking for the present mode again does nothing; otherwise a second entry would save the
  // basket's own geometry as the one to restore.
  if (Bas == FModePaniere) return;
  if (Bas) {
    // The basket is keyed on a journal chosen for it: the one typed before is left, unless its entry holds it.
    if (DbGridSaisie->EditionEnCours()) DbGridSaisie->ValiderEdit(0, Qt::NoModifier);
    // ViderJournal returns false when the entry in progress keeps its journal. The mode is then
    // not entered: the button is raised again, which emits no clicked signal, and the entry
    // continues on a new row.
    const bool vide = FLogique->ViderJournal();
    const QSignalBlocker j(EditJournal);
    EditJournal->setText(QString::fromStdString(FLogique->Journal()));
    if (vide) {
      // The first journal typed in the basket gives the viewer its classification.
      ArbogedIdJournal = false;
    } else {
      // The entry goes on where it stood.
      XPSpeedButtonPaniere->setChecked(false);
      NouvelleLigneGrille();
      DbGridSaisie->setFocus();
      return;
    }
  }
  XPBitBtnSaisieSimple->setVisible(false);
  BoutonGED->setEnabled(!Bas);
  TRegistre r;
  r.SetChemin(CleRegistrePaniere);
  if (Bas) {
    FModePaniere = true;
    if (FFenetreAncree) DetacherFicheAncree();
    // This is the place of the window before the basket moves it. Leaving the mode restores it,
    // after the basket's own position has been stored.
    FGeometrieAvantPaniere = geometry();
    ChargerPlansClassementAutorises();
    DbGridSaisie->GestionPaniere = true;
    int32_t hauteur = 0, gauche = 0, haut = 0, largeur = 0;
    try {
      r.Charger();
      hauteur = r.Champ("Height", int32_t(0)).AsInteger();
      gauche = r.Champ("Left", int32_t(0)).AsInteger();
      haut = r.Champ("Top", int32_t(0)).AsInteger();
      largeur = r.Champ("Width", int32_t(0)).AsInteger();
    } catch (const EGestionRegistre&) {
      // A height of zero means that no position is stored, so unreadable settings lead to the
      // default placement below.
      hauteur = 0;
    }
    if (hauteur > 0) {
      setGeometry(gauche, haut, largeur, hauteur);
    } else if (const QScreen* ecran = screen()) {
      // Above the task bar: the screen's available area ends where it begins.
      const QRect zone = ecran->availableGeometry();
      // QRect's bottom is the last row inside the area, hence the added 1. With an available area
      // from 0 to 1039 and a frame 600 high, the top is placed at 1039 + 1 - 600 = 440.
      move(x(), zone.bottom() + 1 - frameGeometry().height());
    }
    BoutonGED->setVisible(false);
    XPSpeedButtonPaniere->setVisible(false);
    CheckBoxArchiverGed->setVisible(true);
    // The visible top-level windows are hidden and remembered, except this form, the viewer and a
    // window that contains the form. They are shown again in reverse order on leaving, and an
    // entry that has become null in the meantime is passed over.
    ListeFenetresCachees.clear();
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w != this && w != FVisuPaniere && w->isVisible() && !w->isAncestorOf(this)) {
        ListeFenetresCachees.emplace_back(w);
        w->hide();
      }
    // The viewer opens after the other windows have been hidden, so it is not taken for one of
    // them. The journal was emptied above, so JournalSaisi schedules the chooser, which appears
    // once this method has returned.
    ouvrirVisu();
    // The journal cleared: the basket's one is chosen, a slip journal refused now that the viewer shows.
    JournalSaisi();
  } else {
    FModePaniere = false;
    try {
      r.Charger();
      r.Champ("Height", int32_t(0)).SetAsInteger(height());
      r.Champ("Left", int32_t(0)).SetAsInteger(x());
      r.Champ("Top", int32_t(0)).SetAsInteger(y());
      r.Champ("Width", int32_t(0)).SetAsInteger(width());
      r.Enregistrer();
    } catch (const std::exception& e) {
      KELLog::Ecrire("TFormSaisieEcrGrille.Paniere", e.what());
    }
    if (FGeometrieAvantPaniere.isValid()) setGeometry(FGeometrieAvantPaniere);
    BoutonGED->setVisible(true);
    XPSpeedButtonPaniere->setVisible(true);
    XPSpeedButtonPaniere->setChecked(false);
    DbGridSaisie->GestionPaniere = false;
    if (FFenetreAncree) AncrerFiche();
    for (auto it = ListeFenetresCachees.rbegin(); it != ListeFenetresCachees.rend(); ++it)
      if (*it) (*it)->show();
    ListeFenetresCachees.clear();
    CheckBoxArchiverGed->setVisible(false);
  }
  DbGridSaisie->setFocus();
}

// The closing flag is lowered at each showing, because a closed form can be shown again and
// JournalSaisi would otherwise offer no chooser. The rest is done at the first showing only: the
// /SAISIEPANIERE parameter opens the form in basket mode, with the handler called directly because
// setChecked emits no clicked signal.
void TFormSaisieEcrGrille::showEvent(QShowEvent* Event) {
  TFicheMacro::showEvent(Event);
  FFermetureEnCours = false;
  if (!FPremierAffichage) return;
  FPremierAffichage = false;
  if (BoutonGED->GedAutorisee() && KELParametre::Existe("/SAISIEPANIERE")) {
    XPSpeedButtonPaniere->setChecked(true);
    XPSpeedButtonPaniereClick(true);
  }
}

// Carries the header of the current entry over to the simplified entry window. That window's
// result goes to ReprendreApresSaisieSimple, and a new row follows only if the logic has resumed
// the sheet. The input-mask hint is hidden, as it belonged to the line left behind.
void TFormSaisieEcrGrille::XPBitBtnSaisieSimpleClick() {
  if (!SaisieSimpleSaisieInstallee() || !FLogique->SaisieSimplePossible()) return;
  if (DbGridSaisie->EditionEnCours()) DbGridSaisie->ValiderEdit(0, Qt::NoModifier);
  const TSaisieEcrGrille::TEnteteSaisieSimpleGrille g = FLogique->EnteteSaisieSimple();
  TSaisieEcrStandard::TEnteteSaisieSimple e;
  e.Nature = g.Nature;
  e.Date = g.Date;
  e.Journal = g.Journal;
  e.Tiers = g.Tiers;
  e.Piece = g.Piece;
  e.Libelle = g.Libelle;
  const std::string dernier = LancerSaisieSimpleSaisie(e);
  LabelMasque->setVisible(false);
  if (FLogique->ReprendreApresSaisieSimple(dernier)) NouvelleLigneGrille();
  DbGridSaisie->setFocus();
}

void TFormSaisieEcrGrille::NoteEcritureClic() {
  if (DbGridSaisie->EditionEnCours()) DbGridSaisie->ValiderEdit(0, Qt::NoModifier);
  // In piece mode the note belongs to the whole entry and its entry code is used; otherwise it
  // belongs to the line. A code of zero or less means that nothing is stored to attach a note to.
  // The reload uses the line code in both cases, to come back to the same row.
  const bool piece = FLogique->InfoJournal().PieceMode();
  const int32_t le = FLogique->LeCodeCourant();
  const int32_t code = piece ? FLogique->EcrCodeCourant() : le;
  if (code <= 0) return;
  OuvrirNoteEcriture(code, piece, false, nullptr, false, "");
  // The stored note comes back into the rows with the entry.
  FLogique->RechargerSurLigne(le);
  DbGridSaisie->setFocus();
}

void TFormSaisieEcrGrille::AnalytiqueClic() {
  if (DbGridSaisie->EditionEnCours()) DbGridSaisie->ValiderEdit(0, Qt::NoModifier);
  FLogique->SaisirAnalytiqueLigne();
  DbGridSaisie->setFocus();
}

void TFormSaisieEcrGrille::ReglementFactureClic() {
  const int32_t le = FLogique->LeCodeCourant();
  if (le <= 0) return;
  if (ReglerFactureSaisie(le)) FLogique->RechargerSurLigne(le);
  DbGridSaisie->setFocus();
}

void TFormSaisieEcrGrille::TiersClic(bool Dossier) {
  const std::string compte = FLogique->CompteCourant();
  if (compte.empty()) return;
  OuvrirTiersCompte(compte, LibelleCompte(compte), -1, Dossier && FLogique->InfoJournal().Nature == 3, Dossier);
  FLogique->ChargerTiers();
}

void TFormSaisieEcrGrille::BitBtnRechSommeClick() {
  std::string compte;
  Currency solde;
  if (ChoisirSommeSaisie(this, BitBtnRechSomme, compte, solde) && FLogique->AppliquerRechercheSomme(compte, solde))
    SelectionnerColonne("CPT_CODE", true);
}

// Prepares the document button for the current row just before its menu opens. The safe values
// come first: no document and no linking, so an early return leaves a menu that cannot link. The
// classification arguments are changed only when the logic gives one.
void TFormSaisieEcrGrille::BoutonGEDSurAvantPopup(int32_t& DaaId, int32_t& ArbogedID, std::string& ArbogedCh) {
  BoutonGED->Compte.clear();
  BoutonGED->SetJnlType(FLogique->NiveauGED());
  FLierGEDPossible = false;
  DaaId = -1;
  if (!BoutonGED->GedAutorisee()) return;
  const TSaisieEcrGrille::TMenuGEDGrille m = FLogique->AvantMenuGED();
  BoutonGED->Menus = m.TousMenus ? TMenus{lmOuvrirDoc, lmLierDoc, lmSupprimerLien, lmCollerDoc} : TMenus{lmOuvrirDoc};
  FLierGEDPossible = m.Lier;
  BoutonGED->ExerciceGED = m.ExerciceNP1 ? tegNP1 : tegN;
  BoutonGED->Criteres = m.Criteres;
  BoutonGED->Compte = m.Compte;
  DaaId = m.DaaId;
  if (m.ArbogedId != -1 || !m.ArbogedCh.empty()) {
    ArbogedID = m.ArbogedId;
    ArbogedCh = m.ArbogedCh;
  }
}

void TFormSaisieEcrGrille::BoutonGEDSurApresLierDoc(int32_t DaaId) {
  int32_t id = -1;
  // The link is stored as text: document 125 becomes "GED;125". When the logic accepts it, the
  // identifier it returns goes back to the button.
  if (FLogique->EnregistrerLienGED(Format("GED;%d", DaaId), BoutonGED->JnlType(), id)) BoutonGED->SetDaaId(id);
  SelectionnerColonne("LE_CRE_ORG", true);
}

void TFormSaisieEcrGrille::BoutonGEDSurSupprimerLien(int32_t& DaaId) {
  if (DbGridSaisie->EditionEnCours()) DbGridSaisie->ValiderEdit(0, Qt::NoModifier);
  FLogique->SupprimerLienGED(BoutonGED->JnlType(), DaaId);
}

// Runs one of the document button's actions from the grid's menu; the pointer to member says
// which. NiveauDuLien applies the level of the existing link during the action, and the button's
// own level is put back at the end.
void TFormSaisieEcrGrille::MenuGED(QAction* TBoutonGED::*Item, bool NiveauDuLien) {
  if (!BoutonGED->GedAutorisee()) return;
  if (DbGridSaisie->EditionEnCours()) DbGridSaisie->ValiderEdit(0, Qt::NoModifier);
  TMemTable& f = FLogique->Feuille();
  // A link goes on a stored row: the row being typed goes in first.
  if (Item == &TBoutonGED::MenuItemLierDoc && f.Active() && f.State() == dsInsert && !FLogique->LigneVide() &&
      !FLogique->PosterLigne())
    return;
  // This prepares the button's items for the row, including whether each is enabled. It must come
  // before the test below, which would otherwise use the state left by another row.
  BoutonGED->PopupMenuGEDPopup();
  const char niveau = BoutonGED->JnlType();
  if (NiveauDuLien) BoutonGED->SetJnlType(FLogique->NiveauSuppressionGED());
  QAction* a = BoutonGED->*Item;
  if (a->isEnabled()) a->trigger();
  BoutonGED->SetJnlType(niveau);
}

// A business refusal is shown as an error and ends the command. Other exceptions are not caught
// here and go on to the caller.
void TFormSaisieEcrGrille::CommandeORI(const std::function<void()>& Commande) {
  try {
    Commande();
  } catch (const EGestion& e) {
    KelMessageDlg::Afficher(e.what(), mtError, mbOKSeul);
  }
}

void TFormSaisieEcrGrille::AfficherOffresORI(const std::array<TOffreORI, NbOffresORI>& Offres, bool Actif) {
  AfficherOffresORIMenu(CBoutonListeORI, PopupMenuORI, MenuItemsORI, Offres, Actif, this,
                        [this](int32_t Rang, const std::string& Compte, int32_t Position) {
                          CommandeORI([this, Rang, Compte, Position] { FLogique->ClickSousMenuORI(Rang, Compte, Position); });
                        });
}

// Only the four offers named in the loop carry a mark; the marks of the other ranks are not read.
void TFormSaisieEcrGrille::MarquerOffresORI(const std::array<bool, NbOffresORI>& Marques) {
  for (const int32_t rang : {oriChargesPeriodiques, oriVMP, oriDAS2, oriProduitsPeriodiques}) {
    QAction* a = MenuItemsORI[static_cast<size_t>(rang)];
    const bool marque = Marques[static_cast<size_t>(rang)];
    a->setProperty("ImageIndex", marque ? 16 : -1);
    a->setIcon(marque ? style()->standardIcon(QStyle::SP_DialogApplyButton) : QIcon());
  }
}

void TFormSaisieEcrGrille::SaisieTVAClic() {
  if (!FLogique->Feuille().Active()) return;
  if (DbGridSaisie->EditionEnCours()) DbGridSaisie->ValiderEdit(0, Qt::NoModifier);
  FLogique->SaisieTVAAutomatique();
  DbGridSaisie->setFocus();
}

namespace {
// The Windows code of a key, as the form's rules name them.
int CodeTouche(const QKeyEvent& Event) {
  // Qt gives both asterisks the same key and tells them apart by a modifier: the keypad one
  // becomes 106, the other 42. The plus sign is treated alike, with 107 and 43.
  const bool pave = Event.modifiers() & Qt::KeypadModifier;
  switch (Event.key()) {
    case Qt::Key_Tab: return 9;
    case Qt::Key_Return: case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    case Qt::Key_Asterisk: return pave ? 106 : 42;
    case Qt::Key_Plus: return pave ? 107 : 43;
    case Qt::Key_F2: return 113;
    case Qt::Key_F6: return 117;
    case Qt::Key_F8: return 119;
    case Qt::Key_F9: return 120;
    case Qt::Key_F10: return 121;
    case Qt::Key_F11: return 122;
    // Printable ASCII keeps its value, so the A key gives 65. Keys without a case of their own,
    // such as F3, give 0, and the logic cannot tell them apart; a rule on such a key needs a new
    // case here.
    default: return Event.key() >= 0x20 && Event.key() < 0x7f ? Event.key() : 0;
  }
}
}  // namespace

// Decides what a key does in the grid, returning true when it is consumed and false to leave it to
// the grid. It handles keys from the row as well as those from the cell editors. The viewer has
// the first say, then the logic may refuse the key, and only then do the commands apply.
bool TFormSaisieEcrGrille::ToucheGrille(QKeyEvent& Event) {
  TMemTable& f = FLogique->Feuille();
  if (!f.Active()) return false;
  // The basket viewer's own keys first while it is shown.
  if (TFormVisuPanierePDF* visu = VisuPaniere(); visu && visu->isVisible()) {
    int touche = Event.key();
    if (visu->GestionTouches(touche, Event.modifiers())) return true;
  }
  const bool ctrl = Event.modifiers() & Qt::ControlModifier;
  const bool shift = Event.modifiers() & Qt::ShiftModifier;
  // Both names are read before an editor is closed. champ concerns the editing in progress and
  // colonne the current cell; some keys, such as the asterisk, accept either, so that they work
  // with the editor open or closed.
  const std::string champ = DbGridSaisie->ChampEnCours();
  const std::string colonne = ChampColonneCourante();
  auto fermerEditeur = [&] {
    if (DbGridSaisie->EditionEnCours()) DbGridSaisie->ValiderEdit(0, Qt::NoModifier);
  };
  // A refused key is swallowed, so neither the commands below nor the grid react to it.
  if (FLogique->ToucheRefusee(colonne, CodeTouche(Event), ctrl)) return true;
  // Any key but F10 ends a run of the assisted VAT entry.
  if (Event.key() != Qt::Key_F10) FLogique->ToucheF10 = false;
  switch (Event.key()) {
    case Qt::Key_F3:
      if (ctrl) {
        if (!FLogique->MenuGrille(false, {}).SelectionFactures) return false;
        SelectionFacturesClic();
        return true;
      }
      if (!BitBtnEcrType->isEnabled()) return false;
      EcritureTypeClic();
      return true;
    case Qt::Key_F8:
      ContrepartieClic();
      return true;
    // The third party's next alternative excluding-VAT account on the account of a row being inserted.
    case Qt::Key_Slash:
      if (colonne != "CPT_CODE" || DbGridSaisie->EditionEnCours() || !FLogique->CompteHTSuivant()) return false;
      DbGridSaisie->viewport()->update();
      return true;
    case Qt::Key_F9:
      if (ctrl || shift) return false;
      CodeTVAClic();
      return true;
    case Qt::Key_F4:
      // Alt+F4 is left alone so that it can still close the window.
      if (ctrl || shift || (Event.modifiers() & Qt::AltModifier)) return false;
      BitBtnNotesClick();
      return true;
    case Qt::Key_F5:
      BitBtnAbrevClick();
      return true;
    case Qt::Key_F6:
      if (ctrl)
        BitBtnGrandLivreClick();
      else
        BitBtnComptesClick();
      return true;
    case Qt::Key_F11:
      ToucheF11();
      return true;
    // A cell's editor keeps its own clipboard keys.
    case Qt::Key_C:
    case Qt::Key_V:
      if (!ctrl || shift || DbGridSaisie->EditionEnCours()) return false;
      if (Event.key() == Qt::Key_C) {
        // The key is consumed even when there is nothing to copy, so the grid does not apply its
        // own handling to Ctrl+C.
        if (FLogique->MenuGrille(false, {}).CopierEcriture || DbGridSaisie->MultiSelectSouris) CopierEcrituresClic();
      } else {
        CollerEcrituresClic();
      }
      return true;
    case Qt::Key_F:
      if (!ctrl) return false;
      RechercherCellule();
      return true;
    // The menu's Ctrl shortcuts work with the menu closed: the reversal mark, the note, the analytic split.
    case Qt::Key_T:
    case Qt::Key_N:
    case Qt::Key_A: {
      if (!ctrl || shift || DbGridSaisie->EditionEnCours()) return false;
      if (Event.key() == Qt::Key_T) {
        // The entry's mark as the generator holds it.
        const IGenererEcriture& g = FLogique->Generateur();
        // The mark is inverted from the entry held by the generator. The conditions are those of
        // the check box: an entry that can be reversed, a sheet between rows and a grid open to
        // changes; without them the key has no effect.
        if (FLogique->ExtournablePossible() && f.State() == dsBrowse && FLogique->GrilleEditable() && g.GetNbLignes() > 0)
          CheckBoxExtournableClick(!g.GetEcriture().ECR_EXT);
      } else if (Event.key() == Qt::Key_N) {
        if (FLogique->MenuGrille(false, {}).Note) NoteEcritureClic();
      } else if (GestionAnalytiqueActive() && FLogique->AnalytiquePossible()) {
        AnalytiqueClic();
      }
      return true;
    }
    case Qt::Key_I:
    case Qt::Key_E: {
      if (!ctrl) return false;
      fermerEditeur();
      // The menu's state is asked for after the editor has been closed, so it takes the value just
      // typed into account.
      const TSaisieEcrGrille::TMenuGrille m = FLogique->MenuGrille(false, {});
      if (Event.key() == Qt::Key_I && m.InverserEcriture) FLogique->InverserDebitCreditEcriture();
      if (Event.key() == Qt::Key_E && m.Echeancier) FLogique->ModifierEcheancierLigne();
      return true;
    }
    case Qt::Key_F7:
      fermerEditeur();
      if (Event.modifiers() & Qt::AltModifier) DbGridSaisie->CopierPourDupliquer();
      else if (FLogique->LigneChangeable()) DbGridSaisie->Dupliquer();
      return true;
    case Qt::Key_F10:
      SaisieTVAClic();
      return true;
    case Qt::Key_Asterisk: {
      if (colonne == "LE_TAUX" || champ == "LE_TAUX") {
        fermerEditeur();
        FLogique->RechercherTaux();
        return true;
      }
      if (colonne != "LE_DEB_ORG" && colonne != "LE_CRE_ORG" && champ != "LE_DEB_ORG" && champ != "LE_CRE_ORG")
        return false;
      fermerEditeur();
      // SolderLigne returning true asks for a following row. The flag leaves its creation to
      // ApresTouche, as after an ordinary post.
      if (FLogique->SolderLigne()) FNouvelleLigneAFaire = true;
      return true;
    }
    case Qt::Key_Space:
      if (colonne != "ECH_DATE" || DbGridSaisie->EditionEnCours()) return false;
      FLogique->ModifierEcheancierLigne();
      return true;
    case Qt::Key_Plus:
      if (ctrl) {
        // A new line at the end of the entry, its automatic lines taken off first.
        fermerEditeur();
        if (FLogique->GrilleEditable() && FLogique->AjouterLigneFin() && f.State() == dsInsert)
          DbGridSaisie->SelectionnerChamp("CPT_CODE", true);
        return true;
      }
      // In a label the plus sign is a character to type, so the key is left to the editor.
      if (champ == "LE_LIB") return false;
      fermerEditeur();
      if (FLogique->NouvelleEcriture()) DbGridSaisie->SelectionnerChamp("CPT_CODE", true);
      // Withdraws a request raised by a post made during NouvelleEcriture, since ApresTouche would
      // otherwise add another row after it.
      FNouvelleLigneAFaire = false;
      return true;
    case Qt::Key_Insert:
      // The key is consumed but does nothing while a row is being typed; a line is inserted only
      // from browse state.
      if (f.State() != dsBrowse) return true;
      if (FLogique->InsererLigne()) DbGridSaisie->SelectionnerChamp("CPT_CODE", true);
      return true;
    case Qt::Key_Up:
      if (Event.modifiers() & Qt::AltModifier) {
        // The menu's "Résultat précédent", its menu closed.
        if (FLogique->MenuGrille(false, {}).ResultatPrecedent)
          FLogique->AfficherResultatRecherche(FLogique->IdxRecherche() - 1);
        return true;
      }
      if (!ctrl) return false;
      FLogique->AfficherResultatRecherche(FLogique->IdxRecherche() - 1);
      return true;
    case Qt::Key_Down:
      if (Event.modifiers() & Qt::AltModifier) {
        if (FLogique->MenuGrille(false, {}).ResultatSuivant)
          FLogique->AfficherResultatRecherche(FLogique->IdxRecherche() + 1);
        return true;
      }
      if (ctrl) {
        FLogique->AfficherResultatRecherche(FLogique->IdxRecherche() + 1);
        return true;
      }
      if (shift) return false;
      // The editor is closed even if the logic then leaves the key alone; the grid's own move to
      // the next row therefore starts from a committed cell.
      fermerEditeur();
      if (!FLogique->ToucheBas()) return false;
      if (f.State() == dsInsert) DbGridSaisie->SelectionnerChamp("CPT_CODE", true);
      return true;
    case Qt::Key_Delete:
      if (ctrl) {
        fermerEditeur();
        FLogique->SupprimerLigne(true);
        return true;
      }
      if (shift) {
        fermerEditeur();
        // The entries picked with the mouse, else the current row's; the selection ends with the deletion.
        const bool multi = DbGridSaisie->MultiSelectSouris;
        FLogique->SupprimerEcritures(multi ? DbGridSaisie->LstEcrCodeSelect : std::vector<int32_t>());
        DbGridSaisie->LstEcrCodeSelect.clear();
        DbGridSaisie->MultiSelectSouris = false;
        return true;
      }
      return false;
    case Qt::Key_Escape:
      // Escape goes back one step at a time. An open editor keeps the key, then a row being typed
      // is cancelled, and from browse state the focus goes to the journal box, where another
      // Escape closes the window.
      if (DbGridSaisie->EditionEnCours()) return false;
      // Nothing being typed: back to the journal.
      if (f.State() == dsBrowse) {
        EditJournal->setFocus();
        return true;
      }
      FLogique->AnnulerLigne();
      return true;
    case Qt::Key_Tab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // Confirming an account is handled here and not left to the grid: the value is committed,
      // the account's exit rules run and the cursor goes straight to the label. Enter in other
      // columns goes to the grid, whose SurColonneSuivante chooses the destination.
      if (champ == "CPT_CODE") {
        fermerEditeur();
        FLogique->SortieColonne("CPT_CODE");
        DbGridSaisie->SelectionnerChamp("LE_LIB", true);
        return true;
      }
      return false;
    default:
      return false;
  }
}

void TFormSaisieEcrGrille::KeyDown(QKeyEvent* Event) {
  // The form's keys wherever the focus is (the grid serves its own first).
  const bool ctrl = Event->modifiers() & Qt::ControlModifier;
  const bool servie = Servir(
      [&] {
        switch (Event->key()) {
          case Qt::Key_Up:
          case Qt::Key_Down:
            if (!ctrl) return false;
            // With the result at position 4, Ctrl+Up asks for 3 and Ctrl+Down for 5.
            FLogique->AfficherResultatRecherche(FLogique->IdxRecherche() + (Event->key() == Qt::Key_Up ? -1 : 1));
            return true;
          case Qt::Key_F:
            if (!ctrl) return false;
            RechercherCellule();
            return true;
          case Qt::Key_F2:
            // F2 brings the operator to the grid from other parts of the form. In the grid or in
            // the journal box the key is left to the widget that has the focus, and without a
            // sheet there is nowhere to go.
            if (WidgetDeLaGrille(QApplication::focusWidget()) || QApplication::focusWidget() == EditJournal ||
                !FLogique->Feuille().Active())
              return false;
            DbGridSaisie->setFocus();
            return true;
          case Qt::Key_F3:
            if (ctrl || !BitBtnEcrType->isEnabled()) return false;
            EcritureTypeClic();
            return true;
          case Qt::Key_F5:
            BitBtnAbrevClick();
            return true;
          case Qt::Key_F6:
            if (ctrl) BitBtnGrandLivreClick();
            else if (ChampColonneCourante() != "CPT_CODE" && !DbGridSaisie->EditionEnCours()) BitBtnComptesClick();
            return true;
          default:
            return false;
        }
      },
      true);
  if (servie) {
    Event->accept();
    return;
  }
  if (Event->key() != Qt::Key_Escape) return TFicheMacro::KeyDown(Event);
  // Never the dialog's own Escape, which would hide the form without its closing steps.
  Event->accept();
  Echap();
}

// Leaves the form step by step. In client access the visible viewer may take the key first. In the
// grid nothing is done here, because ToucheGrille has its own rules. From the journal box the
// window closes, and from elsewhere the focus returns to that box if the logic allows the entry to
// be left.
void TFormSaisieEcrGrille::Echap() {
  if (TFormVisuPanierePDF* visu = VisuPaniere(); DataModuleBDDCommun().ModeAccesClient() && visu && visu->isVisible()) {
    int touche = Qt::Key_Escape;
    if (visu->GestionTouches(touche, Qt::NoModifier)) return;
  }
  QWidget* focus = QApplication::focusWidget();
  if (WidgetDeLaGrille(focus) || DbGridSaisie->EditionEnCours()) return;
  if (focus == EditJournal) {
    close();
    return;
  }
  if (FLogique->PeutFermer()) EditJournal->setFocus();
}

// The flag is raised before PeutFermer, so that focus changes during the closing do not make
// JournalSaisi open the chooser; it is lowered again when the closing is refused. The options are
// stored before Fermer because they read the journal held by the logic.
void TFormSaisieEcrGrille::closeEvent(QCloseEvent* Event) {
  FFermetureEnCours = true;
  if (!FLogique->PeutFermer()) {
    FFermetureEnCours = false;
    Event->ignore();
    DbGridSaisie->setFocus();
    return;
  }
  // The windows the basket mode hid come back with the form's closing.
  if (FModePaniere) XPSpeedButtonPaniereClick(false);
  if (FVisuPaniere) FVisuPaniere->close();
  DecocherVoirFactures();
  EnregistrerOptionsAffichage();
  if (IAbregesSaisie* a = AbregesSaisie()) a->Masquer();
  FLogique->Fermer();
  DesabonnerGL();
  Event->accept();
}

void TFormSaisieEcrGrille::DesabonnerGL() {
  // The flag makes a second call harmless: closeEvent and the destructor both call this, and the
  // service is told once for each subscription.
  if (!FAbonneGL) return;
  FAbonneGL = false;
  if (const auto& desabonner = ServicesGrandLivreRevision().DesabonnerMultiFenetrage) desabonner(objectName().toStdString());
}

// Called when a ledger window reports a change. It reloads only when the form is enabled, a period
// is set and a sheet is open. An entry of 100 in debit with no credit yet has a balance of 100 and
// stops the reload, while an empty row does not.
void TFormSaisieEcrGrille::RafraichirFeuille() {
  if (!isEnabled() || FLogique->Mois() < 1 || FLogique->Annee() < 1 || !FLogique->Feuille().Active()) return;
  // An entry being typed and not balanced, or a row being typed, stays as it is: the reload would lose it or
  // post it unasked.
  const IGenererEcriture& g = FLogique->Generateur();
  if (g.GetNbLignes() > 0 && g.GetSolde() != Currency()) return;
  const TMemTable& f = FLogique->Feuille();
  if (f.State() == dsEdit || (f.State() == dsInsert && !FLogique->LigneVide())) return;
  FLogique->ChargerFeuille(true, -1, false);
}

void TFormSaisieEcrGrille::EntrerFenetreAncree() {
  TEditCompte* edit = DbGridSaisie->EditCompte();
  if (edit == nullptr) return;
  const std::string rech = Trim(FLogique->InfoJournal().RechCpt);
  // The first letter of the journal's setting decides: D follows the dossier's parameter, O
  // switches the incremental search on, and any other letter or an empty setting switches it off.
  // Trim has removed the spaces, so the first character can be read as soon as the text is not
  // empty.
  const bool incrementale = rech.empty() ? false : rech[0] == 'D' ? BooleenParametreDossier("PAR_RECH_CPT") : rech[0] == 'O';
  edit->SetRechercheInc(incrementale);
  if (incrementale) {
    edit->SetRechercheParLib(true);
    edit->SetAffListeDeroulante(true);
  }
}

void TFormSaisieEcrGrille::EcritureStockee(const std::vector<std::string>& Comptes) {
  // The service may not be installed, in which case the function is empty and nobody is told.
  // Otherwise the accounts of the stored entry go to the other windows for their refresh.
  if (const auto& rafraichir = ServicesGrandLivreRevision().RafraichirMultiFenetrage) rafraichir(Comptes);
}

void TFormSaisieEcrGrille::AfficherMontant(TZoneGrille Zone, Currency Montant) {
  // The zone's value is the index in this table, so the order of the labels must follow
  // TZoneGrille. The call below carries the kel:: prefix because this method hides the free
  // function of the same name.
  QLabel* const zones[] = {StaticTextSommeDeb,       StaticTextSommeCre,       StaticTextSoldeDeb,   StaticTextSoldeCre,
                           StaticTextSoldeCaisseDeb, StaticTextSoldeCaisseCre, StaticTextSoldeCompte};
  kel::AfficherMontant(zones[Zone], true, Montant);
}

void TFormSaisieEcrGrille::AfficherCaisseCreditrice(bool Visible) { LabelCaisseCreditrice->setVisible(Visible); }
void TFormSaisieEcrGrille::AfficherEcritureEnCours(const std::string& Detenteur) {
  if (!Detenteur.empty())
    LabelEcritureEnCours->setText(QString::fromStdString(Format("L'écriture est déjà en cours de modification par %s", Detenteur.c_str())));
  LabelEcritureEnCours->setVisible(!Detenteur.empty());
  // Held elsewhere, the entry's reversal is not changed from here.
  CheckBoxExtournable->setEnabled(Detenteur.empty());
}
// The legend is stored without its suffix, so AfficherEcritureType can rebuild the title later; a
// template suffix already shown is kept.
void TFormSaisieEcrGrille::AfficherLegende(const std::string& Legende) {
  FLegende = Legende;
  setWindowTitle(QString::fromStdString(FSuffixeTitre.empty() ? Legende : Legende + " " + FSuffixeTitre));
}
void TFormSaisieEcrGrille::AfficherLibelleJournal(const std::string& Libelle, bool Bloque) {
  PanelTresorerie->setVisible(FLogique != nullptr && !Libelle.empty() && FLogique->PanneauTresorerie());
  LabelJournal->setText(QString::fromStdString(Libelle));
  LabelJournal->setStyleSheet(Bloque ? "color: red;" : "");
}
void TFormSaisieEcrGrille::AfficherIndicateurNP1(bool Visible) { LabelNP1->setVisible(Visible); }
void TFormSaisieEcrGrille::ViderPeriode() {
  // Both boxes are emptied without their signals. Otherwise each change would send a half-empty
  // header to the logic, which is the one asking for this.
  const QSignalBlocker m(ComboBoxMois), a(ComboBoxAnnee);
  for (QComboBox* c : {ComboBoxMois, ComboBoxAnnee}) {
    c->setCurrentIndex(-1);
    c->setEditText("");
  }
}
void TFormSaisieEcrGrille::AfficherColonnesCompte(bool TVA, bool Reglement, bool Echeance) {
  auto& lecture = DbGridSaisie->ColonnesLectureSeule;
  // A column is made editable by taking it out of the read-only set and locked by putting it in.
  // For an account with due dates but no VAT, ECH_DATE is erased and TVA_CODE inserted. Repeating
  // either operation changes nothing.
  for (const auto& [champ, editable] :
       {std::pair<const char*, bool>{"TVA_CODE", TVA}, {"LE_REGL", Reglement}, {"ECH_DATE", Echeance}})
    if (editable)
      lecture.erase(champ);
    else
      lecture.insert(champ);
}

void TFormSaisieEcrGrille::ActiverOptions(bool SaisieAuKm, bool OrdreTri) {
  if (CheckBoxKm) CheckBoxKm->setEnabled(SaisieAuKm);
  if (ComboBoxOrdreTri) ComboBoxOrdreTri->setEnabled(OrdreTri);
}

// A negative maximum ends the progress and hides the bar. Otherwise the bar is updated, and shown
// if it is not yet visible.
void TFormSaisieEcrGrille::AfficherProgression(int Position, int Maximum) {
  if (Maximum < 0) {
    ProgressBarEcriture->setVisible(false);
    return;
  }
  ProgressBarEcriture->setMaximum(Maximum);
  ProgressBarEcriture->setValue(Position);
  if (!ProgressBarEcriture->isVisible()) ProgressBarEcriture->setVisible(true);
  // The load runs on the interface thread, so the bar would not be repainted without this call.
  // User input is left out, so keys and clicks wait and cannot reach the form in the middle of the
  // load.
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TFormSaisieEcrGrille::AfficherRecherche(const std::string& Compteur, bool Precedent, bool Suivant) {
  LabelResultatRecherche->setText(QString::fromStdString(Compteur));
  BtnResultatPrecedent->setEnabled(Precedent);
  BtnResultatSuivant->setEnabled(Suivant);
}

void TFormSaisieEcrGrille::AttendreSoldeCompte() {
  // A timer already running is left alone; starting it again would begin its interval anew, and
  // frequent requests could keep putting off the next attempt.
  if (FTimerSoldeCompte && !FTimerSoldeCompte->isActive()) FTimerSoldeCompte->start();
}

void TFormSaisieEcrGrille::AfficherCompte(const std::string& Libelle, bool GrandeBoite) {
  StaticTextCptLib->setText(QString::fromStdString(Libelle));
  StaticTextCptLib->setMinimumHeight(GrandeBoite ? 30 : 19);
  GroupBoxCpt->setMinimumHeight(GrandeBoite ? 52 : 41);
}

}  // namespace kel
