// The revision window's page "Guide de révision": the questions of the guide generated for the exercise end, of
// the selected cycle or of every cycle, answered through the guide window (revision/guide/qt/), the guide's
// generation through its year-end assistant entry and its print.
#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>

#include "dossier/DroitsCollaborateur.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Format.h"
#include "foundation/KELRegistre.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELException.h"
#include "platformlink/qt/F_ListeDocuments.h"
#include "revision/guide/GuideRevision.h"
#include "revision/guide/qt/F_EditionGuideRevision.h"
#include "revision/guide/qt/F_TraitementGuideRev.h"
#include "revision/workspace/ValidationCycle.h"
#include "revision/workspace/qt/F_Balance.h"
#include "ui/TAttente.h"
#include "ui/U_GestionCouleurs.h"
#include "ui/qt/KELFormes.h"
#include "yearend/ori/AppelORI.h"

namespace kel {

namespace {

// Shared with the guide's print, which sorts the same way.
const char* const CleTriGuide = "Software\\VELTA-ROMIS\\ZOZIvedid\\GuidRev";

QString Q(const std::string& S) { return QString::fromStdString(S); }

// The item is enabled and selectable but not editable. It has no parent here; the table that
// receives it through setItem owns it and deletes it.
QTableWidgetItem* Cellule(const std::string& Texte) {
  auto* i = new QTableWidgetItem(Q(Texte));
  i->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  return i;
}

// A marker cell: "TRUE" or "FALSE" kept as its value, an image when set.
QTableWidgetItem* Marque(bool Vrai, QStyle::StandardPixmap Image) {
  // The cell's text stays empty. The value sits under Qt::UserRole and only the icon shows it, so
  // reading text() on a marker cell gives nothing.
  QTableWidgetItem* i = Cellule("");
  i->setData(Qt::UserRole, Vrai ? "TRUE" : "FALSE");
  if (Vrai) i->setIcon(QApplication::style()->standardIcon(Image));
  return i;
}

}  // namespace

// Builds the page once, from top to bottom: sort and filter choices with the two buttons, the
// grid, the counters, then the context menu. The widgets are children of TabSheetGuideRev and the
// menu of the form, so Qt deletes them. No question is loaded here; EntrerPageGuide does that.
void TFormBalance::CreerPageGuide() {
  auto* racine = new QVBoxLayout(TabSheetGuideRev);
  auto* haut = new QHBoxLayout;
  auto* tri = new QGroupBox("Tri : ", TabSheetGuideRev);
  tri->setObjectName("RadioGroupTri");
  auto* lt = new QHBoxLayout(tri);
  RadioTriCompte = new QRadioButton("Compte", tri);
  RadioTriQuestion = new QRadioButton(QString::fromUtf8("Numéro de question"), tri);
  // Only a starting value: EntrerPageGuide replaces it with the choice saved in the registry.
  RadioTriCompte->setChecked(true);
  lt->addWidget(RadioTriCompte);
  lt->addWidget(RadioTriQuestion);
  haut->addWidget(tri);
  CheckBoxEviterQuestion = new QCheckBox(QString::fromUtf8("Eviter les &questions ayant déjà un visa"), TabSheetGuideRev);
  CheckBoxEviterQuestion->setObjectName("CheckBoxEviterQuestion");
  CheckBoxEviterQuestion->setChecked(true);
  haut->addWidget(CheckBoxEviterQuestion);
  haut->addStretch();
  BitBtnGenGuidRev = new QPushButton(QString::fromUtf8("&Générer..."), TabSheetGuideRev);
  BitBtnGenGuidRev->setObjectName("BitBtnGenGuidRev");
  BitBtnEditerGR = new QPushButton("&Edition...", TabSheetGuideRev);
  BitBtnEditerGR->setObjectName("BitBtnEditerGR");
  haut->addWidget(BitBtnGenGuidRev);
  haut->addWidget(BitBtnEditerGR);
  racine->addLayout(haut);

  StringGridGuidRev = new QTableWidget(0, NbColonnesGuide, TabSheetGuideRev);
  StringGridGuidRev->setObjectName("StringGridGuidRev");
  StringGridGuidRev->setHorizontalHeaderLabels({"", "Cyc.", "Chapitre", "Compte", "Question", QString::fromUtf8("Libellé"), "Visa",
                                                "R.", "Collab.", "G.", "B.", "N.", ""});
  StringGridGuidRev->setColumnHidden(0, true);
  // The hidden last column holds each question's code as text. GrCodeCourant and
  // SelectionnerQuestion read it back, so a row must have it to be answered or found again.
  StringGridGuidRev->setColumnHidden(colGrCode, true);
  StringGridGuidRev->verticalHeader()->hide();
  StringGridGuidRev->setSelectionBehavior(QAbstractItemView::SelectRows);
  StringGridGuidRev->setSelectionMode(QAbstractItemView::SingleSelection);
  StringGridGuidRev->setEditTriggers(QAbstractItemView::NoEditTriggers);
  StringGridGuidRev->setWordWrap(true);
  StringGridGuidRev->horizontalHeader()->setSectionResizeMode(colGrTexte, QHeaderView::Stretch);
  StringGridGuidRev->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  StringGridGuidRev->setContextMenuPolicy(Qt::CustomContextMenu);
  racine->addWidget(StringGridGuidRev, 1);

  auto* bas = new QHBoxLayout;
  // The pointer is taken by reference so that the member itself receives the new label. The
  // caption label beside it is not kept, as its text never changes here.
  const auto compteur = [&](QLabel*& L, const char* Nom, const char* Legende) {
    bas->addWidget(new QLabel(QString::fromUtf8(Legende), TabSheetGuideRev));
    L = new QLabel(TabSheetGuideRev);
    L->setObjectName(Nom);
    bas->addWidget(L);
  };
  compteur(StaticTextNumQuestGR, "StaticTextNumQuestGR", "Question :");
  compteur(StaticTextNbQuestAffGR, "StaticTextNbQuestAffGR", "Affichées :");
  compteur(StaticTextNbQuestCycleGR, "StaticTextNbQuestCycleGR", "Du cycle :");
  compteur(StaticTextNbQuestTotalGR, "StaticTextNbQuestTotalGR", "Total :");
  bas->addStretch();
  racine->addLayout(bas);

  PopupMenuGuidRev = new QMenu(this);
  const auto entree = [this](QAction*& A, const char* Nom, const char* Libelle, char Reponse) {
    A = PopupMenuGuidRev->addAction(QString::fromUtf8(Libelle));
    A->setObjectName(Nom);
    // Reponse is captured by value because the slot runs long after entree has returned. '\0'
    // opens the question without answering it; the other letters are the answer passed on to the
    // guide window.
    connect(A, &QAction::triggered, this, [this, Reponse] {
      RepondreQuestion(Reponse);
      // After 'R' the list is built once more from the stored questions, because RepondreQuestion
      // may only have taken the row out of the grid. The selection then goes back to the first
      // row.
      if (Reponse == 'R') ChargerGuideRevision();
    });
  };
  entree(MenuItemAfficherQuestion, "MenuItemAfficherQuestion", "Afficher la question...", '\0');
  PopupMenuGuidRev->addSeparator();
  entree(MenuItemRepondreOui, "MenuItemRepondreOui", "Répondre Oui", 'O');
  entree(MenuItemRepondreNon, "MenuItemRepondreNon", "Répondre Non", 'N');
  entree(MenuItemRepondreSO, "MenuItemRepondreSO", "Répondre Sans objet", 'S');
  entree(MenuItemRepondreD, "MenuItemRepondreD", "Dévalider", 'R');

  // The clicked signal answers the user only; a setChecked made by the code does not emit it. So
  // restoring a choice neither writes the registry nor reloads the grid.
  connect(RadioTriCompte, &QRadioButton::clicked, this, [this] { RadioGroupTriClick(); });
  connect(RadioTriQuestion, &QRadioButton::clicked, this, [this] { RadioGroupTriClick(); });
  connect(CheckBoxEviterQuestion, &QCheckBox::clicked, this, [this] { ChargerGuideRevision(); });
  connect(BitBtnGenGuidRev, &QPushButton::clicked, this, [this] { BitBtnGenGuidRevClick(); });
  connect(BitBtnEditerGR, &QPushButton::clicked, this, [this] { BitBtnEditerGRClick(); });
  // The signal comes for a mouse click, the keyboard and setCurrentCell alike, so the counter,
  // tooltip and account follow the current row whatever moved it. Only the new row is used of the
  // four values.
  connect(StringGridGuidRev, &QTableWidget::currentCellChanged, this, [this](int Ligne, int, int, int) { StringGridGuidRevSelectCell(Ligne); });
  connect(StringGridGuidRev, &QTableWidget::cellDoubleClicked, this, [this](int, int Colonne) { StringGridGuidRevDblClick(Colonne); });
  connect(StringGridGuidRev, &QWidget::customContextMenuRequested, this, [this](const QPoint& P) {
    // A right click selects the row under the mouse first.
    if (const int ligne = StringGridGuidRev->rowAt(P.y()); ligne >= 0) StringGridGuidRev->setCurrentCell(ligne, colGrQuestion);
    // The entries are enabled from the current row, so this comes after the row under the mouse is
    // selected and before the menu opens.
    PopupMenuGuidRevPopup();
    PopupMenuGuidRev->popup(StringGridGuidRev->viewport()->mapToGlobal(P));
  });
}

// Returns 0 when there is no current row or when its code cell was never filled. Callers take 0 as
// "no question" and do nothing.
int32_t TFormBalance::GrCodeCourant() const {
  const int l = StringGridGuidRev->currentRow();
  if (l < 0 || l >= StringGridGuidRev->rowCount() || StringGridGuidRev->item(l, colGrCode) == nullptr) return 0;
  return StringGridGuidRev->item(l, colGrCode)->text().toInt();
}

// Entering the page restores the sort, clears what was shown, then loads the guide if it has been
// generated. Otherwise it offers to generate it, and a refusal leads back to the balance page.
void TFormBalance::EntrerPageGuide() {
  FrameOutilsRevGrandLivre->FermerTables();
  {
    const QSignalBlocker a(RadioTriCompte), b(RadioTriQuestion);
    TRegistre r;
    r.SetChemin(CleTriGuide);
    r.Charger();
    (r.Champ("Tri", 0).AsInteger() == 1 ? RadioTriQuestion : RadioTriCompte)->setChecked(true);
  }
  ActiverFiltres(false);
  // The stored questions and the grid are emptied together, since a row number is also an index
  // into GuideAffiche.Questions.
  GuideAffiche = TGuideBalance();
  StringGridGuidRev->setRowCount(0);
  for (QLabel* l : {StaticTextNumQuestGR, StaticTextNbQuestAffGR, StaticTextNbQuestCycleGR, StaticTextNbQuestTotalGR}) l->clear();
  for (QCheckBox* c : {CheckBoxImprimerGL, CheckBoxImpSeulEcrNonLettr})
    if (c != nullptr) c->setEnabled(false);
  TabSheetGuideRevShow();
  if (GuideRevisionGenere()) {
    ChargerGuideRevision();
    // An empty grid is not enough for the message: the filter may have hidden everything. With 12
    // questions in the cycle and none left to show, NBQuestionNonFiltre is 12 and the page stays
    // silently empty; only 0 brings the message.
    if (GuideAffiche.Questions.empty() && NBQuestionNonFiltre == 0)
      KelMessageDlg::Afficher(CycleSelectionne() == "*" ? "Le guide de révision ne contient pas de question."
                                                        : "Le guide de révision ne contient pas de question pour ce cycle.",
                              mtInformation, mbOKSeul);
    return;
  }
  if (KelMessageDlg::Afficher("Voulez-vous générer le guide de révision ?", mtInformation, mbYesNo) == mrYes) {
    if (CycleSelectionne() != "*" && TreeViewORI->topLevelItemCount() > 0) {
      // The guide is generated for every cycle: the all-cycles node, then this page again (the cycle change
      // brought the balance page back).
      TreeViewORI->setCurrentItem(TreeViewORI->topLevelItem(0));
      // The tab is changed with the control's signals blocked, so its own page-change handling
      // does not run. The filters and buttons are therefore set by hand just below.
      const QSignalBlocker b(PageControlRevision);
      PageControlRevision->setCurrentWidget(TabSheetGuideRev);
      ActiverFiltres(false);
      TabSheetGuideRevShow();
    }
    BitBtnGenGuidRevClick();
    return;
  }
  {
    // The refusal puts the balance page back without signals, so the filters turned off on entry
    // have to be turned on again explicitly at the end.
    const QSignalBlocker b(PageControlRevision);
    PageControlRevision->setCurrentWidget(TabSheetBalance);
  }
  if (CheckBoxTotalisation->isChecked() && CollectifEnCours == OngletTous) ChangementFiltre(true);
  ActiverFiltres(true);
}

void TFormBalance::TabSheetGuideRevShow() {
  // Generation covers every cycle, so its button shows only on the all-cycles selection; the print
  // needs a guide that already exists.
  BitBtnGenGuidRev->setVisible(CycleSelectionne() == "*");
  BitBtnEditerGR->setEnabled(GuideRevisionGenere());
}

// Reloads the questions for the current cycle, sort and filter, and fills the grid again. It ends
// on the first row, so a caller that wants another row must select it afterwards. It does nothing
// while Chargement is set.
void TFormBalance::ChargerGuideRevision() {
  if (Chargement) return;
  // Without this, each change of current cell during the refill would run
  // StringGridGuidRevSelectCell on half-filled rows. As the signals stay blocked to the end, that
  // method is called directly on the last line.
  const QSignalBlocker b(StringGridGuidRev);
  StringGridGuidRev->setRowCount(0);
  const std::string cycle = CycleSelectionne().empty() ? "*" : CycleSelectionne();
  // Read before the rows are made: RemplirLigneGuide looks each code up in this set for the
  // document marker.
  QuestionsAvecDocuments = QuestionsGuideAvecDocuments();
  GuideAffiche = ChargerGuideBalance(FinExercice(), cycle, RadioTriQuestion->isChecked(), CheckBoxEviterQuestion->isChecked());
  NBQuestionNonFiltre = GuideAffiche.NbQuestionsCycle;
  // "%.3d" pads to three digits without cutting: 7 gives "007" and 1234 stays "1234".
  StaticTextNbQuestCycleGR->setText(Q(Format("%.3d", GuideAffiche.NbQuestionsCycle)));
  StaticTextNbQuestTotalGR->setText(Q(Format("%.3d", GuideAffiche.NbQuestionsTotal)));
  // The rows filled inside the wait window, the grid hidden meanwhile.
  const int lignes = static_cast<int>(GuideAffiche.Questions.size());
  TAttente attente("AttenteStringGrid");
  attente.SetTitre("Patientez");
  attente.SetTexte("Traitement en cours...");
  attente.SetValeurMax(lignes);
  attente.SurTraitement = [this, lignes](TAttente* A) {
    StringGridGuidRev->hide();
    // The destructor shows the grid again on every way out of the handler, including an exception
    // thrown in the middle of the loop.
    struct TReaffichage {
      QTableWidget* Grille;
      ~TReaffichage() { Grille->show(); }
    } reaffichage{StringGridGuidRev};
    // All the rows are created at once and then filled. If the wait is aborted, the rows not
    // reached have null items, hence the null tests before item() is used elsewhere.
    StringGridGuidRev->setRowCount(lignes);
    for (int i = 0; i < lignes; ++i) {
      const TQuestionGuideBalance& q = GuideAffiche.Questions[static_cast<size_t>(i)];
      if (A != nullptr) {
        A->SetPosition(i + 1);
        A->SetTexte(Format("Chargement du guide de révision %s", q.Question));
      }
      RemplirLigneGuide(i, q);
    }
  };
  try {
    attente.Executer();
  } catch (const EAbort&) {
    // Reported by the wait window; the rows filled so far stay.
  }
  StaticTextNumQuestGR->setText(GuideAffiche.Questions.empty() ? QString() : QString("001"));
  StaticTextNbQuestAffGR->setText(Q(Format("%.3d", StringGridGuidRev->rowCount())));
  if (StringGridGuidRev->rowCount() > 0) StringGridGuidRev->setCurrentCell(0, colGrQuestion);
  StringGridGuidRevSelectCell(StringGridGuidRev->currentRow());
}

// Fills one row from one question. setItem replaces and deletes any earlier cell, so the method
// can be run again on the same row.
void TFormBalance::RemplirLigneGuide(int Ligne, const TQuestionGuideBalance& L) {
  QTableWidget& g = *StringGridGuidRev;
  QTableWidgetItem* cycle = Cellule(L.Cycle);
  cycle->setTextAlignment(Qt::AlignCenter);
  g.setItem(Ligne, colGrCycle, cycle);
  g.setItem(Ligne, colGrChapitre, Cellule(L.Chapitre));
  g.setItem(Ligne, colGrCompte, Cellule(L.Compte));
  QTableWidgetItem* question = Cellule(L.Question);
  question->setBackground(CouleurQt(TGestionCouleur::StringToColorVR("JAUNE_VR")));
  g.setItem(Ligne, colGrQuestion, question);
  g.setItem(Ligne, colGrTexte, Cellule(L.Texte));
  g.setItem(Ligne, colGrVisa, Cellule(L.Visa));
  g.setItem(Ligne, colGrReponse, Marque(L.Reponse, QStyle::SP_DialogApplyButton));
  g.setItem(Ligne, colGrCollab, Cellule(L.Collaborateur));
  g.setItem(Ligne, colGrDocument, Marque(QuestionsAvecDocuments.count(L.GrCode) > 0, QStyle::SP_FileIcon));
  g.setItem(Ligne, colGrBiblio, Marque(L.Bibliographie, QStyle::SP_DialogApplyButton));
  g.setItem(Ligne, colGrDestinataire, Marque(L.Destinataire, QStyle::SP_DialogApplyButton));
  g.setItem(Ligne, colGrCode, Cellule(std::to_string(L.GrCode)));
}

// Ligne is used directly as an index into GuideAffiche.Questions, so grid and vector must keep the
// same order and length. Row 0 shows "001". A row outside the range, such as -1 for no selection,
// empties the number, the tooltip and the account.
void TFormBalance::StringGridGuidRevSelectCell(int Ligne) {
  const bool ligne = Ligne >= 0 && Ligne < static_cast<int>(GuideAffiche.Questions.size());
  StaticTextNumQuestGR->setText(ligne ? Q(Format("%.3d", Ligne + 1)) : QString());
  StringGridGuidRev->setToolTip(ligne ? Q(GuideAffiche.Questions[static_cast<size_t>(Ligne)].TexteReponse) : QString());
  QTableWidgetItem* compte = ligne ? StringGridGuidRev->item(Ligne, colGrCompte) : nullptr;
  RechCompteGuideRev = compte != nullptr ? compte->text().toStdString() : std::string();
}

void TFormBalance::SelectionnerQuestion(int32_t GrCode) {
  for (int i = 0; i < StringGridGuidRev->rowCount(); ++i)
    if (StringGridGuidRev->item(i, colGrCode) != nullptr && StringGridGuidRev->item(i, colGrCode)->text().toInt() == GrCode) {
      StringGridGuidRev->setCurrentCell(i, colGrQuestion);
      return;
    }
  // The question is no longer listed, for instance because the filter hides it: no row stays
  // current, and GrCodeCourant then gives 0.
  StringGridGuidRev->clearSelection();
  StringGridGuidRev->setCurrentCell(-1, -1);
}

void TFormBalance::PopupMenuGuidRevPopup() {
  // When this is false, the row number may be -1; the visa is then not read and every entry is
  // disabled.
  const bool lignes = !GuideAffiche.Questions.empty() && GrCodeCourant() != 0;
  const int l = StringGridGuidRev->currentRow();
  const std::string visa = lignes && StringGridGuidRev->item(l, colGrVisa) ? StringGridGuidRev->item(l, colGrVisa)->text().toStdString() : "";
  MenuItemAfficherQuestion->setEnabled(lignes);
  // The answer already given cannot be given again. With the visa "Oui", this entry is off while
  // Non, Sans objet and Dévalider are on; with an empty visa, only Dévalider is off.
  MenuItemRepondreOui->setEnabled(lignes && visa != "Oui");
  MenuItemRepondreNon->setEnabled(lignes && visa != "Non");
  MenuItemRepondreSO->setEnabled(lignes && visa != "S/O");
  MenuItemRepondreD->setEnabled(lignes && !visa.empty());
}

void TFormBalance::StringGridGuidRevDblClick(int Colonne) {
  if (GuideAffiche.Questions.empty() || GrCodeCourant() == 0) return;
  if (Colonne == colGrDocument) {
    const int ligne = StringGridGuidRev->currentRow();
    {
      // The inner block destroys the documents window before the set of questions with documents
      // is read again. Only this row's marker is then replaced, so the selection and scroll
      // position stay.
      TFormListeDocuments f(this);
      f.AfficherFeuille(std::to_string(GrCodeCourant()), tdQuestion);
    }
    QuestionsAvecDocuments = QuestionsGuideAvecDocuments();
    if (QTableWidgetItem* i = StringGridGuidRev->item(ligne, colGrCode))
      StringGridGuidRev->setItem(ligne, colGrDocument,
                                 Marque(QuestionsAvecDocuments.count(i->text().toInt()) > 0, QStyle::SP_FileIcon));
    return;
  }
  RepondreQuestion('\0');
}

// Opens the guide window on the current question, with Reponse as the answer or '\0' to show it,
// then brings the grid into line. Depending on the filter and on what was done in the window, it
// removes one row or reloads everything.
void TFormBalance::RepondreQuestion(char Reponse) {
  const int32_t grCode = GrCodeCourant();
  if (grCode == 0) return;
  const int ligne = StringGridGuidRev->currentRow();
  bool eviter = CheckBoxEviterQuestion->isChecked(), chaine = false;
  // Starts as the question asked for. When the window was opened just to show it, this becomes the
  // question the window ended on, so the grid can land there.
  int32_t derniere = grCode;
  {
    // The window lives only in this block; what is needed later is copied into eviter, chaine and
    // derniere before it is destroyed.
    TFormTraitementGuideRev g(this);
    const std::string cycle = CycleSelectionne();
    g.Guide.FCycleSelect = cycle.empty() ? "*" : cycle;
    g.bTriQuestion = RadioTriQuestion->isChecked();
    g.FEviterQAyantR = eviter;
    g.AppelQuestionGuide(grCode, Reponse, true);
    // The guide window may have changed the choice; the grid follows it.
    eviter = g.FEviterQAyantR;
    chaine = g.Guide.bQuestOuiNon;
    if (Reponse == '\0' && g.NbQuestions() > 0) derniere = g.Gr_Code();
  }
  {
    const QSignalBlocker b(CheckBoxEviterQuestion);
    CheckBoxEviterQuestion->setChecked(eviter);
  }
  const auto reselectionner = [this](int Ligne) {
    // The row number is kept within the grid: if the last of 5 rows, number 4, has gone, the
    // selection falls on row 3. An empty grid is left alone.
    if (StringGridGuidRev->rowCount() > 0) StringGridGuidRev->setCurrentCell(std::min(Ligne, StringGridGuidRev->rowCount() - 1), colGrQuestion);
  };
  // A direct answer to a single question can be handled locally. Showing a question, or
  // bQuestOuiNon set by the window, may have touched others, so that case goes to the full reload
  // below.
  if (Reponse != '\0' && !chaine) {
    if (eviter) {
      if (StringGridGuidRev->rowCount() < 2) {
        // The last question shown: the grid made again rather than left empty.
        ChargerGuideRevision();
        SelectionnerQuestion(grCode);
      } else {
        // The vector and the grid lose the same position, which keeps row numbers valid as indexes
        // without a reload.
        GuideAffiche.Questions.erase(GuideAffiche.Questions.begin() + ligne);
        StringGridGuidRev->removeRow(ligne);
        reselectionner(ligne);
      }
    } else {
      ChargerGuideRevision();
      SelectionnerQuestion(grCode);
      // An answer changes the cycle: its supervalidation (and, without the supervisor right, its validation) goes.
      const TContexteCycle c = ContexteCycle();
      // Skipped on the all-cycles selection, which names no single cycle, and when MarquesCycle
      // finds no line for this one.
      if (!c.TousCycles() && MarquesCycle(c.Cycle, c.Suffixe).Ligne) {
        const auto avertir = [this](const std::string& T) { Avertir(T); };
        // The second call is made only if the first succeeded and the user lacks AutoriserRSUP.
        // Failing or refusing the first therefore leaves the other mark untouched.
        if (ValiderCycle(c, false, false, avertir) && !c.AutoriserRSUP) ValiderCycle(c, false, true, avertir);
        AfficherEtatValidation();
        RafraichirNoeudsCycles();
      }
    }
  } else {
    ChargerGuideRevision();
    // With the filter on, the question may have left the list, so the same position is selected
    // again. Without it, the question is found by its code: the starting one if chaine is set,
    // else the last one shown.
    if (eviter) reselectionner(ligne);
    else SelectionnerQuestion(chaine ? grCode : derniere);
  }
  StringGridGuidRev->setFocus();
  // Needed for the path that removes a single row, where ChargerGuideRevision has not refreshed
  // this counter.
  StaticTextNbQuestAffGR->setText(Q(Format("%.3d", StringGridGuidRev->rowCount())));
}

void TFormBalance::BitBtnGenGuidRevClick() {
  const std::string cycle = CycleSelectionne();
  // The assistant takes the cycle as one character: the first of the selected name, or '*' when
  // nothing is selected.
  LancerAssistantORI(coGuideRev, cycle.empty() ? '*' : cycle[0], "", ComboBoxCptRevises->currentIndex() == 1);
  // The reload is done whatever the assistant's outcome, and the print button is tested again
  // since a guide may now exist.
  ChargerGuideRevision();
  BitBtnEditerGR->setEnabled(GuideRevisionGenere());
}

void TFormBalance::BitBtnEditerGRClick() {
  TFormGRSelEditGuideRevision f(this);
  const std::string cycle = CycleSelectionne();
  f.FCycle = cycle.empty() ? "*" : cycle;
  ExecuterModal(f);
}

void TFormBalance::RadioGroupTriClick() {
  TRegistre r;
  r.SetChemin(CleTriGuide);
  // The key is loaded before the value is changed and saved. "Tri" is 1 for the question number
  // and 0 for the account, the same coding EntrerPageGuide reads back; the reload itself takes the
  // sort from the radio button.
  r.Charger();
  r.Champ("Tri", 0).SetAsInteger(RadioTriQuestion->isChecked() ? 1 : 0);
  r.Enregistrer();
  ChargerGuideRevision();
}

}  // namespace kel
