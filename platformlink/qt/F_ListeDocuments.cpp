// The stored documents per account or question (see F_ListeDocuments.h).
#include "platformlink/qt/F_ListeDocuments.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <algorithm>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/ModulesAnnexes.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELException.h"
#include "foundation/startup/U_UtilsDivers.h"
#include "platformlink/U_DemandeGED.h"
#include "platformlink/U_OutilsXML.h"
#include "platformlink/U_Paniere.h"
#include "platformlink/U_PlanClassement.h"
#include "platformlink/U_ServicesGED.h"
#include "platformlink/qt/IconeThemeGED.h"
#include "ui/PressePapier.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/DataModuleTheme.h"
#include "ui/qt/KELFormes.h"

namespace kel {

namespace {

QString QListe(const std::string& Texte) { return QString::fromStdString(Texte); }

// A question's title: the firm's own guide first, then the standard one; kept as rich text, shown plain.
std::string TitreQuestionGuide(const std::string& Chapitre, const std::string& Question) {
  // Bases that are not connected are skipped. The first base that holds a row for this chapter and
  // question decides, even if its title is empty. When neither base has the row, the result is an
  // empty string and the label field stays blank.
  TDataModuleBDDGuideRev& guide = DataModuleBDDGuideRev();
  for (TKELDataBase* base : {&guide.DatabaseC_GRPERS(), &guide.DatabaseC_GRVR()}) {
    if (!base->Connected()) continue;
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        *base, "SELECT QUE_TITRE FROM QUESTION WHERE (CHA_CODE = :CHA_CODE) AND (QUE_CODE = :QUE_CODE)", false);
    q->ParamByName("CHA_CODE").SetAsString(Chapitre);
    q->ParamByName("QUE_CODE").SetAsString(Question);
    q->Open();
    if (!q->Eof()) return Trim(RTFEnTexte(q->FieldByName("QUE_TITRE").AsString()));
  }
  return std::string();
}

// The link grid's cells: the path in its display form, the exercise label of the date, the flags as icons.
class TDelegueListeDocuments : public QStyledItemDelegate {
public:
  // The grid is passed as the parent, so Qt deletes the delegate with it; setItemDelegate takes no
  // ownership of its own. The date and key field names come from the caller because they differ
  // between the account list and the question list.
  TDelegueListeDocuments(TDBGrid& Grille, std::string ChampDate, std::string ChampCle)
      : QStyledItemDelegate(&Grille), FGrille(Grille), FChampDate(std::move(ChampDate)), FChampCle(std::move(ChampCle)) {}

protected:
  // The base class fills the option first, then the cell is adjusted according to the field behind
  // the column. Working from field names rather than column numbers lets CreerTables add or leave
  // out columns without touching this code.
  void initStyleOption(QStyleOptionViewItem* Option, const QModelIndex& Index) const override {
    QStyledItemDelegate::initStyleOption(Option, Index);
    if (CleNulle(Index.row())) {
      // No link row behind it: nothing to show.
      Option->text.clear();
      Option->icon = QIcon();
      Option->features &= ~QStyleOptionViewItem::HasDecoration;
      return;
    }
    const std::string champ = NomChamp(Index.column());
    // Flag columns lose their text and show an icon. DCPT_PERMA has one image for each state,
    // while DOC_INCLUS_DA has an image only when true, so an unset flag leaves the cell empty.
    if (champ == "DCPT_PERMA" || champ == "DOC_INCLUS_DA") {
      const bool vrai = Vrai(Index);
      const char* image = champ == "DCPT_PERMA" ? (vrai ? "Rond vert" : "Ellipse 2")
                                                : (vrai ? "Inclure_au_dossier_annuel" : nullptr);
      Option->text.clear();
      Option->icon = QIcon();
      Option->features &= ~QStyleOptionViewItem::HasDecoration;
      if (image) {
        Option->icon = IconeThemeGED(image);
        Option->features |= QStyleOptionViewItem::HasDecoration;
        Option->decorationSize = QSize(16, 16);
        Option->decorationAlignment = Qt::AlignCenter;
      }
    } else if (champ == "ARBOGED_CH")
      Option->text = QListe(FormaterCheminClassement(Index.data(Qt::EditRole).toString().toStdString()));
    else if (champ == FChampDate) {
      // The label is worked out from the displayed date text. Text that does not parse, or a date
      // of zero, gives an empty cell rather than a label for a meaningless exercise.
      TDateTime d = 0;
      Option->text = TryStrToDate(Index.data(Qt::DisplayRole).toString().toStdString(), d) && d > 0
                         ? QListe(LibelleExercice(d))
                         : QString();
    }
  }

private:
  // A row whose key field is 0 counts as having no link behind it. Without an active data set, or
  // without the key field, the answer is false and the cell is painted normally.
  bool CleNulle(int Ligne) const {
    TMemTable* t = FGrille.Modele()->DataSet();
    if (t == nullptr || !t->Active()) return false;
    bool nulle = false;
    t->LireLigne(Ligne, [&] {
      if (TField* cle = t->FindField(FChampCle)) nulle = cle->AsInteger() == 0;
    });
    return nulle;
  }
  std::string NomChamp(int Colonne) const {
    TField* f = FGrille.Modele()->ChampColonne(Colonne);
    return f ? f->FieldName() : std::string();
  }
  // The edit text of a boolean field can come in several spellings, so "True", "Vrai", "-1" and
  // "1" all count as set; anything else, including an empty text, counts as unset.
  static bool Vrai(const QModelIndex& Index) {
    const QString t = Index.data(Qt::EditRole).toString();
    return t == "True" || t == "Vrai" || t == "-1" || t == "1";
  }
  TDBGrid& FGrille;
  std::string FChampDate;
  std::string FChampCle;
};

}  // namespace

// Builds the controls, wires the signals, applies the user's rights and connects the button's
// events. No table is opened here: CreerTables does that for each display, so handlers that can
// run without tables test for them first.
TFormListeDocuments::TFormListeDocuments(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormListeDocuments");
  LabelSource = new QLabel(this);
  EditCode = new QLineEdit(this);
  EditCode->setObjectName("EditCode");
  EditCode->setReadOnly(true);
  BoutonChoix = new QPushButton("...", this);
  BoutonChoix->setObjectName("BoutonChoix");
  BoutonChoix->setFixedWidth(24);
  BoutonPrecedent = new QPushButton("<", this);
  BoutonSuivant = new QPushButton(">", this);
  LabelSecond = new QLabel(this);
  EditLibelle = new QLineEdit(this);
  EditLibelle->setReadOnly(true);
  ComboBoxExercice = new QComboBox(this);
  ComboBoxExercice->setObjectName("ComboBoxExercice");
  DBGridDocuments = new TDBGrid(this);
  DBGridDocuments->setObjectName("DBGridDocuments");
  DBGridDocuments->SetOptions(dgTitles | dgIndicator);
  DBGridDocuments->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DBGridDocuments->setContextMenuPolicy(Qt::CustomContextMenu);
  // The filter lets eventFilter take the space bar before the grid handles it.
  DBGridDocuments->installEventFilter(this);
  CheckBoxVisualisation = new QCheckBox("Visualisation du document", this);
  CheckBoxVisualisation->setObjectName("CheckBoxVisualisation");
  BoutonGED = new TBoutonGED(this);

  PopupMenuDocuments = new QMenu(this);
  auto item = [this](const char* Nom, const char* Caption) {
    QAction* a = PopupMenuDocuments->addAction(Caption);
    a->setObjectName(Nom);
    return a;
  };
  MenuItemOuvrirDoc = item("MenuItemOuvrirDoc", "Ouvrir le document");
  MenuItemAjouterDoc = item("MenuItemAjouterDoc", "Ajouter un document...");
  MenuItemOuvrirGED = item("MenuItemOuvrirGED", "Ouvrir KEL GED");
  PopupMenuDocuments->addSeparator();
  MenuItemSupprimerDoc = item("MenuItemSupprimerDoc", "Supprimer ce document KEL GED...");
  MenuItemSupprimerLien = item("MenuItemSupprimerLien", "Supprimer le lien avec ce document...");
  MenuItemCollerDoc = item("MenuItemCollerDoc", "Coller un document");
  PopupMenuDocuments->addSeparator();
  MenuItemInclureDA = item("MenuItemInclureDA", "Inclure au dossier annuel");
  // Each pair ties an item of the grid's menu to the button's item for the same action. Choosing
  // the grid's item triggers the button's, so the work and the owner's events stay in TBoutonGED.
  // PopupMenuDocumentsPopup uses the same pairs to copy the enabled states; an item added here
  // must be added there too.
  const std::pair<QAction*, QAction*> miroirs[] = {
      {MenuItemOuvrirDoc, BoutonGED->MenuItemOuvrirDoc},         {MenuItemAjouterDoc, BoutonGED->MenuItemAjouterDoc},
      {MenuItemOuvrirGED, BoutonGED->MenuItemOuvrirGED},         {MenuItemSupprimerDoc, BoutonGED->MenuItemSupprimerDoc},
      {MenuItemSupprimerLien, BoutonGED->MenuItemSupprimerLien}, {MenuItemCollerDoc, BoutonGED->MenuItemCollerDoc}};
  for (const auto& [mien, bouton] : miroirs) connect(mien, &QAction::triggered, bouton, &QAction::trigger);
  connect(MenuItemInclureDA, &QAction::triggered, this, [this] { MenuItemInclureDAClick(); });
  connect(PopupMenuDocuments, &QMenu::aboutToShow, this, [this] { PopupMenuDocumentsPopup(); });
  connect(DBGridDocuments, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& P) { PopupMenuDocuments->exec(DBGridDocuments->viewport()->mapToGlobal(P)); });
  connect(DBGridDocuments, &QAbstractItemView::doubleClicked, this, [this] { DBGridDocumentsDblClick(); });
  connect(DBGridDocuments, &QAbstractItemView::clicked, this,
          [this](const QModelIndex& I) { DBGridDocumentsCellClick(I.column()); });
  // The activated signal comes only from a choice by the user. Filling the list and setting its
  // index in FormShow therefore does not run the filter, and FormShow calls AppliquerFiltre
  // itself.
  connect(ComboBoxExercice, &QComboBox::activated, this, [this] { ComboBoxExerciceChange(); });
  // The clicked signal is not sent by setChecked, so the code can untick the box elsewhere without
  // entering CheckBoxVisualisationClick again.
  connect(CheckBoxVisualisation, &QCheckBox::clicked, this, [this] { CheckBoxVisualisationClick(); });
  connect(BoutonPrecedent, &QPushButton::clicked, this, [this] { SourceSuivante(true); });
  connect(BoutonSuivant, &QPushButton::clicked, this, [this] { SourceSuivante(false); });
  connect(BoutonChoix, &QPushButton::clicked, this, [this] {
    if (!FTableSource) return;
    TChoixEnreg choix;
    // The chooser works on the window's own source data set. When its cursor moves, the
    // AfterScroll handler set in CreerTables refreshes the fields and the document list, so
    // nothing is left to do after Executer.
    choix.DataSource = &DataSourceSource;
    const bool compte = TypeDoc == tdCompte;
    choix.NomChamp = compte ? "Code Compte" : "Question";
    choix.ChampRech = compte ? "CPT_CODE" : "QUE_CODE";
    choix.Titre = compte ? "Code Compte" : "Question";
    // The source's code and its label or chapter only.
    choix.TitresColonnes = compte ? TTitresColonnes{{"CPT_CODE", "Code Compte"}, {"CPT_LIB", "Intitulé"}}
                                  : TTitresColonnes{{"QUE_CODE", "Question"}, {"CHA_CODE", "Chapitre"}};
    choix.SeulesColonnesTitrees = true;
    choix.Executer();
  });

  auto* source = new QHBoxLayout;
  source->addWidget(LabelSource);
  source->addWidget(EditCode);
  source->addWidget(BoutonChoix);
  source->addWidget(BoutonPrecedent);
  source->addWidget(BoutonSuivant);
  source->addWidget(LabelSecond);
  source->addWidget(EditLibelle, 1);
  auto* bas = new QHBoxLayout;
  bas->addWidget(ComboBoxExercice);
  bas->addWidget(CheckBoxVisualisation);
  bas->addStretch();
  bas->addWidget(BoutonGED);
  auto* principal = new QVBoxLayout(this);
  principal->addLayout(source);
  principal->addWidget(DBGridDocuments, 1);
  principal->addLayout(bas);
  resize(860, 420);

  // Creation.
  FDroitDA = AutoriserFonctionDossier(CodeCollaborateur(), "REDA", CodeDossierEnCours());
  // The visibility of this item also serves as the record of the right: CreerTables reads it to
  // show or hide the D/A column, and DBGridDocumentsKeyDown reads it before it reacts to the space
  // bar. It must be set before the tables are created.
  MenuItemInclureDA->setVisible(FDroitDA);
  BoutonGED->GestionAjoutDA = FDroitDA;
  BoutonGED->AjoutUnSeulDoc = false;
  // In company access mode adding, deleting and viewing are hidden. AppliquerFiltre further limits
  // the rows in that mode.
  const bool entreprise = DataModuleBDDCommun().ModeAccesClient();
  MenuItemAjouterDoc->setVisible(!entreprise);
  MenuItemSupprimerDoc->setVisible(!entreprise);
  CheckBoxVisualisation->setVisible(!entreprise);
  MenuItemSupprimerLien->setVisible(true);
  // These handlers capture this and are called by a button that is a child of the window. They are
  // the only way the button's actions reach the link table, since the button itself knows nothing
  // of the rows.
  BoutonGED->SurAvantPopup = [this](int32_t& D, int32_t& A, std::string& C) { SurAvantPopup(D, A, C); };
  BoutonGED->SurApresAjouterDoc = [this](const TStringList& L) { SurApresAjouterDoc(L); };
  BoutonGED->SurSupprimerLien = [this](QObject*, int32_t& D) { SurSupprimerLien(D); };
  BoutonGED->SurApresSupprimerDoc = [this](bool Ok, int32_t D) { SurApresSupprimerDoc(Ok, D); };
  BoutonGED->SurCollerDoc = [this](int32_t D) { SurCollerDoc(D); };
  ApresCreation();
}

TFormListeDocuments::~TFormListeDocuments() {
  // The members, tables and data sources included, are destroyed before the QWidget base deletes
  // its child controls. The grid would outlive the data it shows, so it is detached first.
  DBGridDocuments->SetDataSource(nullptr);
  VoirDoc.reset();
}

// ---- Opening and closing ---------------------------------------------------------------------------------------

void TFormListeDocuments::CreerTables() {
  const TParametresListeDocuments& p = *FParametres;
  // Table and field names come from FParametres, which must be set before this method runs.
  FTableSource = KELBdd::CreerTable(p.BaseSource, p.TableSource, "PrimaryKey", true, mcComplet);
  if (TypeDoc == tdCompte) {
    // The collective roots are no accounts of their own.
    FTableSource->SetOnFilterRecord([](TMemTable& T, bool& Accepte) {
      const std::string code = T.FieldByName("CPT_CODE").AsString();
      // Only the exact codes "40" and "41" are left out; "401" or "4110" still pass.
      Accepte = code != "40" && code != "41";
    });
    FTableSource->SetFiltered(true);
  }
  FTableListe = KELBdd::CreerTable(p.BaseListe, p.TableListe, "PrimaryKey", true, mcComplet);
  OrdonnerParNom();
  // The viewer follows the current row. VoirDoc is also the on/off state of viewing: while it is
  // null, moving in the list costs nothing more.
  FTableListe->AfterScroll = [this](TMemTable&) {
    if (VoirDoc) MontrerDocument();
  };
  // Moves to another source refresh the window, except while FSansDefilement is set. The code sets
  // it around its own Locate calls, where a refresh would run too early or twice.
  FTableSource->AfterScroll = [this](TMemTable&) {
    if (!FSansDefilement) ApresDeplacement();
  };
  DataSourceSource.SetDataSet(FTableSource.get());
  DataSourceListe.SetDataSet(FTableListe.get());

  std::vector<TColumn> colonnes{{p.ChampLibListeDoc, "Nom Document", true, 259}, {"ARBOGED_CH", "Arborescence", true, 390}};
  if (TypeDoc == tdCompte) colonnes.push_back({"DCPT_PERMA", "Doc. Perma.", true, 60});
  // The column exists only if the table has the field, and is visible only with the right found at
  // construction. The field is looked up with FindField elsewhere too, since a table may lack it.
  if (FTableListe->FindField("DOC_INCLUS_DA")) colonnes.push_back({"DOC_INCLUS_DA", "D/A", MenuItemInclureDA->isVisible(), 30});
  colonnes.push_back({p.ChampDateListeDoc, "Exercice", true, 45});
  DBGridDocuments->Columns() = colonnes;
  DBGridDocuments->SetDataSource(&DataSourceListe);
  DBGridDocuments->AppliquerColonnes();
  DBGridDocuments->setItemDelegate(new TDelegueListeDocuments(*DBGridDocuments, p.ChampDateListeDoc, p.ChampCleListeDoc));
}

// Must be called again after each refresh of the list, as SurApresAjouterDoc does; the IndexOf
// test makes a repeated call harmless while the definition still exists. The key field closes the
// index so that two documents of the same name keep a stable order.
void TFormListeDocuments::OrdonnerParNom() {
  // By document name, as Jet compares texts (letter case aside), then in the order they were linked. The
  // definition goes when the table is read again.
  if (FTableListe->IndexDefs().IndexOf("LibKey") < 0)
    FTableListe->AddIndex("LibKey", std::string(FParametres->ChampLibListeDoc) + ";" + FParametres->ChampCleListeDoc,
                          ixCaseInsensitive);
  FTableListe->SetIndexName("LibKey");
}

// Opens the window on one account or question. FParametres is chosen first because everything
// below reads its captions and field names from it. The source table is refreshed before the
// search, so that the code is looked for in current data.
void TFormListeDocuments::AfficherFeuille(const std::string& Source, TTypeDoc Doc) {
  TypeDoc = Doc;
  FParametres = &ParametresListeDocuments(Doc);
  FFerme = false;
  FPremierAffichage = true;
  setWindowTitle(QListe(FParametres->Caption));
  LabelSource->setText(QListe(FParametres->LibSource));
  LabelSecond->setText(QListe(FParametres->LibSecond));
  CreerTables();
  KELBdd::RafraichirTables({FTableSource.get()});
  // The Locate here only checks that the source exists. The flag keeps its scroll from filling
  // fields and filtering a list that FormShow will set up later.
  FSansDefilement = true;
  const bool trouve = FTableSource->Locate(FParametres->ChampCodeSource, {CleSource(Source)}, 0);
  FSansDefilement = false;
  // An unknown source is reported before anything is shown. The grid lets go of its data source
  // before the tables are released, then the exception goes to the caller.
  if (!trouve) {
    DBGridDocuments->SetDataSource(nullptr);
    FTableListe.reset();
    FTableSource.reset();
    throw EGestion(Format("%s \"%s\" introuvable !", FParametres->LibSource, Source));
  }
  // A value the caller has already put in SourceAffichage wins. With Source "512000" and
  // SourceAffichage "530000", the existence check is made on 512000 and the window opens on
  // 530000.
  if (SourceAffichage.empty()) SourceAffichage = Source;
  ExecuterModal(*this);
}

// A widget can receive several show events, for instance after being hidden and shown again. Only
// the first one after AfficherFeuille sets up the window; the later ones must not reset the user's
// source and exercise.
void TFormListeDocuments::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  if (!FPremierAffichage) return;
  FPremierAffichage = false;
  FormShow();
}

void TFormListeDocuments::FormShow() {
  if (!FTableSource) return;
  FSansDefilement = true;
  // If the source to display is not in the table, the window falls back to the first record
  // instead of failing.
  if (!FTableSource->Locate(FParametres->ChampCodeSource, {CleSource(SourceAffichage)}, 0)) FTableSource->First();
  FSansDefilement = false;
  AfficherSource();
  ComboBoxExercice->clear();
  for (const std::string& e : ElementsFiltreExercice()) ComboBoxExercice->addItem(QListe(e));
  const int index = IndexFiltreExerciceAffiche(FExerciceAffiche);
  // An index past the end of the list falls back to entry 2. The exercise has to be chosen before
  // AppliquerFiltre below, which narrows the rows by it.
  ComboBoxExercice->setCurrentIndex(index < ComboBoxExercice->count() ? index : 2);
  CheckBoxVisualisation->setChecked(false);
  CheckBoxVisualisation->setEnabled(BoutonGED->isEnabled());
  AppliquerFiltre();
}

// Closing can pass through done and closeEvent in the same run. Both call Fermer before the base
// class, and its FFerme test makes the second call do nothing.
void TFormListeDocuments::done(int Resultat) {
  Fermer();
  TFicheBDD::done(Resultat);
}

void TFormListeDocuments::closeEvent(QCloseEvent* Event) {
  Fermer();
  TFicheBDD::closeEvent(Event);
}

// Leaves the results for the caller in FCode and FExisteDoc, then releases the tables. The results
// must be read first, since CodeSource needs the source table.
void TFormListeDocuments::Fermer() {
  if (FFerme || !FTableListe) return;
  FFerme = true;
  FCode = CodeSource();
  // The viewer goes before the cursor moves below; otherwise the list's AfterScroll would load a
  // document during the closing.
  VoirDoc.reset();
  // Whether the source has documents at all: every link row of it counts, whatever exercise the filter showed.
  FTableListe->SetFiltered(false);
  // An empty source code gives false without a search, so rows with an empty code are not mistaken
  // for documents of the source.
  FExisteDoc = !FCode.empty() && FTableListe->Locate(FParametres->ChampCodeListeDoc, {CleSource(FCode)}, 0);
  FExerciceAffiche = 0;
  // The grid and the data sources are detached before the tables are destroyed, so that none of
  // them refers to a table that is gone.
  DBGridDocuments->SetDataSource(nullptr);
  DataSourceListe.SetDataSet(nullptr);
  DataSourceSource.SetDataSet(nullptr);
  FTableListe.reset();
  FTableSource.reset();
}

// ---- Source and filter -----------------------------------------------------------------------------------------

Variant TFormListeDocuments::CleSource(const std::string& Code) const {
  // A question's code is the guide row's counter.
  int32_t n = 0;
  // The type of the search key follows the kind of source. For a question "12" becomes the integer
  // 12; for an account "512000" stays text although it is numeric. A question code that is not a
  // number is searched as text.
  if (TypeDoc == tdQuestion && TryStrToInt(Code, n)) return Variant(n);
  return Variant(Code);
}

bool TFormListeDocuments::eventFilter(QObject* Objet, QEvent* Event) {
  // The space bar is consumed even when DBGridDocumentsKeyDown decides to do nothing, so the grid
  // does not also apply its own selection behaviour. Other keys and events go on to the base
  // class.
  if (Objet == DBGridDocuments && Event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(Event)->key() == Qt::Key_Space) {
    DBGridDocumentsKeyDown(Qt::Key_Space);
    return true;
  }
  return TFicheBDD::eventFilter(Objet, Event);
}

std::string TFormListeDocuments::CodeSource() const {
  // An empty string means that there is no current source, either because the tables are closed or
  // because the source table has no records.
  if (!FTableSource || FTableSource->IsEmpty()) return std::string();
  return FTableSource->FieldByName(FParametres->ChampCodeSource).AsString();
}

void TFormListeDocuments::AfficherSource() {
  if (!FTableSource || FTableSource->IsEmpty()) {
    EditCode->clear();
    EditLibelle->clear();
    return;
  }
  if (TypeDoc == tdCompte) {
    EditCode->setText(QListe(FTableSource->FieldByName("CPT_CODE").AsString()));
    EditLibelle->setText(QListe(FTableSource->FieldByName("CPT_LIB").AsString()));
  } else {
    const std::string chapitre = FTableSource->FieldByName("CHA_CODE").AsString();
    const std::string question = FTableSource->FieldByName("QUE_CODE").AsString();
    // A question is shown with its chapter, such as "B - 12". Its title is not in the source
    // table, so TitreQuestionGuide queries the guide bases each time a question is displayed.
    EditCode->setText(QListe(chapitre + " - " + question));
    EditLibelle->setText(QListe(TitreQuestionGuide(chapitre, question)));
  }
}

void TFormListeDocuments::ApresDeplacement() {
  AfficherSource();
  AppliquerFiltre();
}

// True moves to the previous source and false to the next. The display is not refreshed here: the
// source table's AfterScroll does it through ApresDeplacement.
void TFormListeDocuments::SourceSuivante(bool Avant) {
  if (!FTableSource) return;
  if (Avant)
    FTableSource->Prior();
  else
    FTableSource->Next();
}

void TFormListeDocuments::ComboBoxExerciceChange() { AppliquerFiltre(); }

// Rebuilds the view of the links for the current source and exercise, and brings the checkbox,
// columns, button and viewer in line with it. It must run after each change of source, exercise or
// rows, because the filter holds a snapshot of its criteria. It leaves the cursor on the first
// row, so callers that want another row must move afterwards.
void TFormListeDocuments::AppliquerFiltre() {
  if (!FTableListe) return;
  const std::string code = CodeSource();
  const int index = IndexFiltre();
  const std::string champCode = FParametres->ChampCodeListeDoc, champDate = FParametres->ChampDateListeDoc;
  // The criteria are captured by value because the table keeps the filter and calls it long after
  // this method has returned; references to these locals would dangle.
  auto garder = [code, index, champCode, champDate](TMemTable& T) {
    return T.FieldByName(champCode).AsString() == code &&
           DateDansFiltreExercice(index, T.FieldByName(champDate).AsDateTime());
  };
  auto filtrer = [this](TMemTable::TFilterRecordEvent Filtre) {
    // The filter is switched off while it is replaced and then switched on again, so the rows are
    // selected with the new condition and not with the previous one.
    FTableListe->SetFiltered(false);
    FTableListe->SetOnFilterRecord(std::move(Filtre));
    FTableListe->SetFiltered(true);
    FTableListe->First();
  };
  FiltreDocDiffusable = false;
  filtrer([garder](TMemTable& T, bool& Accepte) { Accepte = garder(T); });
  if (DataModuleBDDCommun().ModeAccesClient()) {
    // A company sees only what the firm published for it: the platform tells which of these documents are.
    std::vector<int32_t> ids;
    // This pass relies on the first filter being in place: only the documents of this source and
    // exercise are asked about. Links with a document id of 0 are not sent, and so never pass the
    // second filter.
    for (FTableListe->First(); !FTableListe->Eof(); FTableListe->Next())
      if (const int32_t id = FTableListe->FieldByName("DAA_ID").AsInteger(); id != 0) ids.push_back(id);
    // With nothing to ask, the service is not called, and the empty set lets no row through.
    ListeDocsDiffusables = ids.empty() ? std::set<int32_t>() : ServicesDocumentsGED().DocumentsDiffusables(ids);
    FiltreDocDiffusable = true;
    filtrer([garder, this](TMemTable& T, bool& Accepte) {
      Accepte = garder(T) && ListeDocsDiffusables.count(T.FieldByName("DAA_ID").AsInteger()) > 0;
    });
  }
  const bool vide = FTableListe->IsEmpty();
  // With no row there is nothing to view: the box is unticked and disabled and the viewer is
  // closed. When rows come back the box can be used again, but viewing does not resume by itself.
  if (vide) {
    CheckBoxVisualisation->setChecked(false);
    if (VoirDoc) VoirDoc.reset();
    CheckBoxVisualisation->setEnabled(false);
  } else {
    CheckBoxVisualisation->setEnabled(BoutonGED->isEnabled());
  }
  std::vector<TColumn>& colonnes = DBGridDocuments->Columns();
  int largeurs = 0;
  for (TColumn& c : colonnes) {
    // The exercise column is shown only at filter index 0. Its width must be settled before the
    // sum on the next line, which counts visible columns only.
    if (c.FieldName == champDate) c.Visible = index == 0;
    if (c.FieldName != "ARBOGED_CH" && c.Visible) largeurs += c.Largeur;
  }
  for (TColumn& c : colonnes)
    if (c.FieldName == "ARBOGED_CH") c.Largeur = std::max(60, DBGridDocuments->width() - largeurs - 38);
  DBGridDocuments->AppliquerColonnes();
  // The index is clamped before the cast so that the button gets a value within the enumeration:
  // -1 becomes 0, and anything above tegNM9 becomes tegNM9. The add and link handlers read this
  // exercise back to date the new links.
  BoutonGED->ExerciceGED = static_cast<TExerciceGED>(std::clamp(index, 0, static_cast<int>(tegNM9)));
  if (VoirDoc) MontrerDocument();
}

// ---- Rows ------------------------------------------------------------------------------------------------------

bool TFormListeDocuments::LigneCourante() const {
  // A record with a key of 0 is no real link, so the delete handlers test this and not merely
  // whether the table is empty.
  return FTableListe && !FTableListe->IsEmpty() && FTableListe->FieldByName(FParametres->ChampCleListeDoc).AsInteger() != 0;
}

// Returns -1 without a row, the value by which TBoutonGED recognises that no document is linked.
int32_t TFormListeDocuments::DaaIdCourant() const {
  return FTableListe && !FTableListe->IsEmpty() ? FTableListe->FieldByName("DAA_ID").AsInteger() : -1;
}

// Adds one link for the current source. The row does not depend on the filter: if its date falls
// outside the chosen exercise, it is stored but disappears from view at the next AppliquerFiltre.
void TFormListeDocuments::PosterLien(int32_t DaaId, const std::string& Chemin, const std::string& Nom, TDateTime Date,
                                     bool InclusDA) {
  const TParametresListeDocuments& p = *FParametres;
  KELBdd::AjouterEnreg(*FTableListe);
  FTableListe->FieldByName(p.ChampCodeListeDoc).SetAsString(CodeSource());
  FTableListe->FieldByName("DAA_ID").SetAsInteger(DaaId);
  FTableListe->FieldByName("ARBOGED_CH").SetAsString(Chemin);
  FTableListe->FieldByName(p.ChampLibListeDoc).SetAsString(Nom);
  FTableListe->FieldByName(p.ChampDateListeDoc).SetAsDateTime(Date);
  if (TField* da = FTableListe->FindField("DOC_INCLUS_DA")) da->SetAsBoolean(InclusDA);
  KELBdd::ValiderOuAnnulerEnreg(*FTableListe);
  // The key is read back after the record has been validated and kept for AllerAuDernierLien.
  // Callers set FDernierLien to 0 before a run, so that a run adding nothing does not return to an
  // older link.
  FDernierLien = FTableListe->FieldByName(p.ChampCleListeDoc).AsInteger();
  CheckBoxVisualisation->setEnabled(BoutonGED->isEnabled());
}

void TFormListeDocuments::AllerAuDernierLien() {
  // The rows are ordered by name: the row written last is found by its key.
  if (FDernierLien <= 0 || !FTableListe->Locate(FParametres->ChampCleListeDoc, {Variant(FDernierLien)}, 0))
    FTableListe->Last();
}

void TFormListeDocuments::SurAvantPopup(int32_t& DaaId, int32_t&, std::string&) {
  // Asks for names with their extension; AjouterDocumentsSelection later passes the same flag to
  // InfosDocument.
  BoutonGED->AvecExtention = true;
  DaaId = DaaIdCourant();
  BoutonGED->Criteres = TypeDoc == tdCompte ? FormaterCriteresGED("Compte", CodeSource())
                                            : FormaterCriteresGED("GuideRev", CodeSource());
}

void TFormListeDocuments::AjouterDocumentsSelection(const TStringList& Lignes) {
  // All documents of one run get the same date, the end of the exercise that AppliquerFiltre gave
  // the button.
  const TDateTime date = FinExerciceGED(BoutonGED->ExerciceGED);
  for (const std::string& ligne : Lignes) {
    const size_t sep = ligne.find(';');
    int32_t id = 0;
    // Reads the id before the first semicolon and the flag after it. "125;-1" links document 125
    // as included in the annual file; "125;0" or plain "125" links it without inclusion. A line
    // that does not start with a number is skipped.
    if (!TryStrToInt(Trim(ligne.substr(0, sep)), id)) continue;
    const std::string drapeau = sep == std::string::npos ? std::string() : Trim(ligne.substr(sep + 1));
    std::string nom, chemin;
    ServicesDocumentsGED().InfosDocument(id, nom, chemin, BoutonGED->AvecExtention);
    // A document for which the store gives no path takes the one the filing plan holds for the
    // button's function code.
    if (chemin.empty()) {
      int32_t noeud = -1;
      bool automatique = false;
      LirePlanClassement(BoutonGED->FctCode, chemin, noeud, automatique);
    }
    PosterLien(id, PrefixerRacineChemin(chemin), nom, date, drapeau == "-1");
  }
}

void TFormListeDocuments::SurApresAjouterDoc(const TStringList& LstSelectionDoc) {
  // Filing gives "id;flag" lines, linking "id;name;path;flag": the linked documents carry their own name and
  // path, the filed ones are asked of the store.
  TStringList lies, deposes;
  for (const std::string& l : LstSelectionDoc)
    (std::count(l.begin(), l.end(), ';') >= 3 ? lies : deposes).push_back(l);
  FDernierLien = 0;
  if (!lies.empty()) {
    AjouterDocumentsDansTable(lies, *FTableListe, BoutonGED->ExerciceGED, FParametres->ChampDateListeDoc,
                              FParametres->ChampLibListeDoc, FParametres->ChampCodeListeDoc, BoutonGED->FctCode,
                              CodeSource());
    FDernierLien = FTableListe->FieldByName(FParametres->ChampCleListeDoc).AsInteger();
  }
  // The filed documents are written after the linked ones, so when both are present the cursor
  // ends on the last filed document.
  AjouterDocumentsSelection(deposes);
  // The order of these steps matters. The refresh drops the name index, so it is defined again;
  // the filter then moves to the first row; only after that can the cursor go to the new link, and
  // the button take the id of the row that is now current.
  KELBdd::RafraichirTables({FTableListe.get()});
  OrdonnerParNom();
  AppliquerFiltre();
  AllerAuDernierLien();
  BoutonGED->SetDaaId(DaaIdCourant());
}

void TFormListeDocuments::BoutonGEDDocumentSurApresLiesListeDoc(const TStringList& LstSelection) {
  const TDateTime date = FinExerciceGED(BoutonGED->ExerciceGED);
  std::string chemin;
  int32_t noeud = -1;
  bool automatique = false;
  LirePlanClassement(BoutonGED->FctCode, chemin, noeud, automatique);
  FDernierLien = 0;
  for (const std::string& ligne : LstSelection) {
    int32_t id = 0;
    if (!TryStrToInt(Trim(ligne.substr(0, ligne.find(';'))), id)) continue;
    PosterLien(id, PrefixerRacineChemin(chemin), ServicesDocumentsGED().NomDocumentWeb(id), date, false);
  }
  AppliquerFiltre();
  AllerAuDernierLien();
  BoutonGED->SetDaaId(DaaIdCourant());
}

void TFormListeDocuments::SurSupprimerLien(int32_t& DaaId) {
  if (!LigneCourante()) {
    KelMessageDlg::Afficher("Aucun document n'est sélectionné !", mtInformation, mbOKSeul);
    return;
  }
  if (KelMessageDlg::Afficher("Etes-vous sûr de vouloir supprimer le lien avec ce document ?", mtConfirmation,
                              mbYesNo) != mrYes)
    return;
  // Only the link row is deleted here, after the user has confirmed.
  FTableListe->Delete();
  AppliquerFiltre();
  // The id goes back to the button by reference. After the filter it is that of the first
  // remaining row, or -1 when the list is empty; if the user declines, it is left unchanged.
  DaaId = DaaIdCourant();
}

void TFormListeDocuments::SurApresSupprimerDoc(bool SuppressionOK, int32_t) {
  // The link goes only when the deletion of the document succeeded; after a failure the row stays
  // and still leads to the document.
  if (!SuppressionOK || !LigneCourante()) return;
  FTableListe->Delete();
  AppliquerFiltre();
}

void TFormListeDocuments::SurCollerDoc(int32_t DaaId) {
  const std::string texte = KELPressePapier::Texte();
  if (texte.empty() || DaaId <= 0) return;
  FDernierLien = 0;
  // The id comes from the button, while the path and name are read from the tagged text on the
  // clipboard. Their XML entities are decoded so that the table holds plain text.
  const std::string chemin = DecoderEntitesXML(LireBaliseXML("ARBOGED_CH", texte));
  const std::string nom = DecoderEntitesXML(LireBaliseXML("DOC_NOM", texte));
  // The date depends on the chosen filter, since a pasted link has no exercise of its own. It is
  // never marked as included in the annual file.
  PosterLien(DaaId, PrefixerRacineChemin(chemin), nom, DateDocumentColle(IndexFiltre()), false);
  AppliquerFiltre();
  AllerAuDernierLien();
  BoutonGED->SetDaaId(DaaIdCourant());
}

// ---- Menu and grid ---------------------------------------------------------------------------------------------

void TFormListeDocuments::PopupMenuDocumentsPopup() {
  // The button's menu is prepared first, because the states copied below are computed there for
  // the current row.
  BoutonGED->PopupMenuGEDPopup();
  const std::pair<QAction*, QAction*> miroirs[] = {
      {MenuItemOuvrirDoc, BoutonGED->MenuItemOuvrirDoc},         {MenuItemAjouterDoc, BoutonGED->MenuItemAjouterDoc},
      {MenuItemOuvrirGED, BoutonGED->MenuItemOuvrirGED},         {MenuItemSupprimerDoc, BoutonGED->MenuItemSupprimerDoc},
      {MenuItemSupprimerLien, BoutonGED->MenuItemSupprimerLien}, {MenuItemCollerDoc, BoutonGED->MenuItemCollerDoc}};
  // An item hidden in the button's menu is only greyed here: the visibility of this menu's items
  // was fixed by the constructor.
  for (const auto& [mien, bouton] : miroirs) mien->setEnabled(bouton->isVisible() && bouton->isEnabled());
  const bool ligne = FTableListe && !FTableListe->IsEmpty();
  bool inclus = false;
  bool exercice = false;
  if (ligne) {
    const std::string libelle = LibelleExercice(FTableListe->FieldByName(FParametres->ChampDateListeDoc).AsDateTime());
    // Only documents dated in exercise N or N+1 may enter or leave the annual file; for any other
    // label the item is disabled.
    exercice = libelle == "N" || libelle == "N+1";
    if (TField* da = FTableListe->FindField("DOC_INCLUS_DA")) inclus = da->AsBoolean();
  }
  MenuItemInclureDA->setEnabled(ligne && exercice && FTableListe->FindField("DOC_INCLUS_DA"));
  MenuItemInclureDA->setText(inclus ? "Retirer du dossier annuel" : "Inclure au dossier annuel");
  MenuItemInclureDA->setIcon(IconeThemeGED(inclus ? "Retirer_du_dossier_annuel" : "Inclure_au_dossier_annuel"));
}

void TFormListeDocuments::MenuItemInclureDAClick() {
  if (!FTableListe || FTableListe->IsEmpty()) return;
  TField* da = FTableListe->FindField("DOC_INCLUS_DA");
  if (!da) return;
  // The same action sets and clears the flag, so its meaning depends on the current row, and the
  // menu text announces which of the two will happen. The grid is repainted because the delegate
  // draws the flag as an icon.
  FTableListe->Edit();
  da->SetAsBoolean(!da->AsBoolean());
  FTableListe->Post();
  DBGridDocuments->viewport()->update();
}

void TFormListeDocuments::DBGridDocumentsDblClick() {
  // The menu is prepared although it is not shown: this brings the button's document id and item
  // states up to date, so a double click obeys the same conditions as the menu.
  BoutonGED->PopupMenuGEDPopup();
  if (BoutonGED->MenuItemOuvrirDoc->isEnabled()) BoutonGED->MenuItemOuvrirDoc->trigger();
}

void TFormListeDocuments::DBGridDocumentsCellClick(int Colonne) {
  TField* f = DBGridDocuments->Modele()->ChampColonne(Colonne);
  // The click acts only in the permanent-document column, which CreerTables adds for accounts
  // alone; in question mode this test always ends the method.
  if (!f || f->FieldName() != "DCPT_PERMA") return;
  const int index = IndexFiltre();
  // The flag can be changed only at filter index 1 or 2; elsewhere the click merely selects the
  // row.
  if ((index != 1 && index != 2) || FTableListe->IsEmpty()) return;
  FTableListe->Edit();
  TField& perma = FTableListe->FieldByName("DCPT_PERMA");
  perma.SetAsBoolean(!perma.AsBoolean());
  FTableListe->Post();
  DBGridDocuments->viewport()->update();
}

void TFormListeDocuments::DBGridDocumentsKeyDown(int Touche) {
  // The space bar is a shortcut for the annual-file item. Without the right it does nothing; with
  // it, the menu states are computed again so that the exercise rule also applies to the keyboard.
  if (Touche != Qt::Key_Space || !MenuItemInclureDA->isVisible()) return;
  PopupMenuDocumentsPopup();
  if (MenuItemInclureDA->isEnabled()) MenuItemInclureDAClick();
}

// ---- Viewing ---------------------------------------------------------------------------------------------------

void TFormListeDocuments::MontrerDocument() {
  if (!VoirDoc) return;
  VoirDoc->AfficherBarreFermer(true);
  VoirDoc->PremierPlan(true);
  const int32_t id = DaaIdCourant();
  // A row without a positive id sends no request, so the viewer is not asked to open document 0 or
  // -1.
  if (id > 0) VoirDoc->ModeVisualisateur(true, id);
}

void TFormListeDocuments::CheckBoxVisualisationClick() {
  if (!CheckBoxVisualisation->isChecked()) {
    // Releasing the viewer is enough to stop viewing, since the scroll handler and AppliquerFiltre
    // test the pointer before they show anything.
    VoirDoc.reset();
    return;
  }
  try {
    // Creating the viewer may throw. The box is then unticked so that it matches the null pointer,
    // the message is shown, and the window remains usable.
    VoirDoc = std::make_unique<TPaniere>(false, -1);
  } catch (const std::exception& e) {
    CheckBoxVisualisation->setChecked(false);
    KelMessageDlg::Afficher(e.what(), mtError, mbOKSeul);
    return;
  }
  MontrerDocument();
}

}  // namespace kel
