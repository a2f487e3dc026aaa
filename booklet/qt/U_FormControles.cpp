// The booklet's control windows and their print (see U_FormControles.h).
#include "booklet/qt/U_FormControles.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

#include "booklet/engine/U_DetailRegroupement.h"
#include "booklet/engine/U_Generation.h"
#include "booklet/engine/U_GenerationED.h"
#include "booklet/qt/U_FormVisuDetail.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/KELChaine.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELException.h"
#include "reports/U_QRPlacement.h"
#include "ui/TAttente.h"
#include "ui/qt/GrandLivreRevision.h"

namespace kel {

namespace {

QString QTexteControle(const std::string& Texte) { return QString::fromStdString(Texte); }

// Grids, labels and the printed report all format their amounts here, so a figure reads the same
// on screen and on paper.
std::string MontantControle(double Valeur) { return KELFormater::Nombre(Currency::DepuisDouble(Valeur), ktcMonnetaire); }

// The item has no owner until the caller passes it to setItem, which hands it to the table.
QTableWidgetItem* CelluleMontantControle(double Valeur) {
  auto* c = new QTableWidgetItem(QTexteControle(MontantControle(Valeur)));
  c->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return c;
}

// Callers rethrow EFinProcessus before they get here, so the end of the process is not shown as an
// error message.
void ErreurControle(const std::exception& E) { KelMessageDlg::Afficher(E.what(), mtError, mbOKSeul); }

}  // namespace

// ---- Print ----------------------------------------------------------------------------------------------------

namespace {

std::string StatutControle(const TLigneEditionControle& L) {
  // The blocking mark counts only within an anomaly: a blocking control that holds prints as "***
  // OK ***".
  return L.Anomalie ? (L.Bloquant ? "*** BLOQUANT ***" : "*** ANOMALIE ***") : "*** OK ***";
}

}  // namespace

TFormEditionControle::TFormEditionControle(QWidget* Parent) : TFicheBDDEdition(Parent) {
  setObjectName("FormEditionControle");
  FctCode = "QGEN";
  Construire();
  DefinirQuickRep(QuickRepControles);
}

TFormEditionControle::~TFormEditionControle() = default;

// FIndex is brought back into range because it stands at -1 before the first row and one past the
// end after the last. With 3 rows, -1 gives row 0 and 3 gives row 2. Null means there are no rows
// at all. The pointer is good until PreparerEdition rebuilds FLignes.
const TLigneEditionControle* TFormEditionControle::Ligne() const {
  if (FLignes.empty()) return nullptr;
  return &FLignes[static_cast<size_t>(std::clamp(FIndex, 0, static_cast<int>(FLignes.size()) - 1))];
}

// Called once, from the constructor, when no data exists yet. It therefore lays out the bands and
// attaches functions that read FLignes, the labels and the period at print time.
void TFormEditionControle::Construire() {
  TQuickRep& r = QuickRepControles;
  r.Name = "QuickRepControles";
  r.ReportTitle = "Edition des contrôles";
  r.Page.Orientation = TQROrientation::poPortrait;
  r.PrintIfEmpty = true;
  r.BeforePrint = [this](TQuickRep&) {
    // Each run starts again before the first row, so the same report can be run more than once.
    // The captions are set here because the period and the summary text are assigned after
    // construction.
    FIndex = -1;
    FDossier->Caption = Format(" %s - %s", RepertoireDossierEnCours().c_str(), NomDossier().c_str());
    FPeriode->Caption = "Du " + DateToStr(PeriodeDeb) + " au " + DateToStr(PeriodeFin);
    FResume->Caption = FLabelControles;
    FCabinet->Caption = RaisonSocialeCabinet();
    // Nothing to report: no amounts, so no column heads.
    for (TQRLabel* t : FTitresColonnes) t->Enabled = !FTousOK;
  };
  r.OnNeedData = [this](TQuickRep&, bool& Encore) {
    // Advances first, then tests: with 2 rows the calls answer true at index 0, true at 1 and
    // false at 2. This is why FIndex has to start at -1.
    ++FIndex;
    Encore = static_cast<size_t>(FIndex) < FLignes.size();
  };
  // Turns a function of a row into the parameterless expression the report wants, reading the
  // current row when it is evaluated. The function is captured by value because the report calls
  // it long after Construire has returned. Without a row the text is empty.
  const auto texte = [this](std::function<std::string(const TLigneEditionControle&)> Texte) {
    return [this, Texte] {
      const TLigneEditionControle* l = Ligne();
      return l == nullptr ? std::string() : Texte(*l);
    };
  };
  // Columns (mm from the left margin) of the amounts, shared by the heads and the rows.
  const double v1 = 100, signe = 128, v2 = 138, ecart = 163, large = 27;

  auto& entete = r.AjouterBande(TQRBandType::rbPageHeader, "QRBandEntete");
  entete.Height = 36;
  FDossier = &qr::Placer<TQRLabel>(entete, "QRLabelDossier", 0, 2, 190, taGauche, false);
  qr::Placer<TQRLabel>(entete, "QRLabelTitre", 0, 9, 190, taCentre, true).Caption = "Edition des contrôles";
  FPeriode = &qr::Placer<TQRLabel>(entete, "QRLabelPeriode", 0, 15, 190, taCentre, false);
  FResume = &qr::Placer<TQRLabel>(entete, "QRLabelControles", 0, 21, 190, taCentre, false);
  // The order must match the titles below, which are paired by index. The columns just fill the
  // 190 mm width: 100+27=127, the sign 128+9=137, 138+25=163, then 163+27=190. Widening one means
  // moving the next.
  FTitresColonnes = {&qr::Placer<TQRLabel>(entete, "QRLabelMessage", 0, 30, 95, taGauche, true),
                     &qr::Placer<TQRLabel>(entete, "QRLabelValeur1", v1, 30, large, taDroite, true),
                     &qr::Placer<TQRLabel>(entete, "QRLabelValeur2", v2, 30, large - 2, taDroite, true),
                     &qr::Placer<TQRLabel>(entete, "QRLabelDifference", ecart, 30, large, taDroite, true)};
  const char* const titres[] = {"Message du contrôle", "Valeur 1", "Valeur 2", "Différence"};
  for (size_t i = 0; i < FTitresColonnes.size(); ++i) FTitresColonnes[i]->Caption = titres[i];

  auto& pied = r.AjouterBande(TQRBandType::rbPageFooter, "QRBandPiedPage");
  pied.Height = 8;
  FCabinet = &qr::Placer<TQRLabel>(pied, "QRLabelCabinet", 0, 2, 80, taGauche, false);
  auto& date = qr::Placer<TQRSysData>(pied, "QRSysDataDate", 100, 2, 25, taGauche, false);
  date.Data = TQRSysDataType::qrsDate;
  auto& heure = qr::Placer<TQRSysData>(pied, "QRSysDataHeure", 126, 2, 22, taGauche, false);
  heure.Data = TQRSysDataType::qrsTime;
  heure.Text = "- ";
  auto& page = qr::Placer<TQRSysData>(pied, "QRSysDataPage", 160, 2, 30, taDroite, false);
  page.Data = TQRSysDataType::qrsPageNumber;
  page.Text = "Page - ";

  // One group per control code: its status and code.
  auto& groupe = r.AjouterBande<TQRGroup>(TQRBandType::rbGroupHeader, "QRGroupControle");
  groupe.Height = 6;
  // Consecutive rows with the same code form one group, so the rows of a control must stay
  // together in FLignes.
  groupe.Expression = texte([](const TLigneEditionControle& l) { return l.Code; });
  qr::Placer<TQRExpr>(groupe, "QRExprStatut", 0, 1, 190, taGauche, true).Expression =
      texte([](const TLigneEditionControle& l) { return StatutControle(l) + " " + l.Code; });

  // The message memo, as many lines as it holds.
  auto& detail = r.AjouterBande(TQRBandType::rbDetail, "QRBandDetail");
  detail.Height = 5;
  FMemo = &qr::Placer<TQRMemo>(detail, "QRDBMemoLibelle", 0, 0, 190, taGauche, false);
  FMemo->AutoStretch = true;
  detail.BeforePrint = [this](TQRCustomBand&, bool&) {
    // The one memo serves every row. It is emptied before the null test, so no text of an earlier
    // row can remain.
    FMemo->Lines.clear();
    const TLigneEditionControle* l = Ligne();
    if (l == nullptr) return;
    // Both kinds of line ending become "\n", and those at the end are dropped so the band does not
    // stretch for blank lines.
    std::string memo = StringReplace(l->Libelle, "\r\n", "\n", rfReplaceAll);
    while (!memo.empty() && memo.back() == '\n') memo.pop_back();
    // Splits the text at line feeds; the last piece ends at the text's size. For "AB\nC" (size 4),
    // 0 to 2 gives "AB", 3 to 4 gives "C", and the start then becomes 5 and ends the loop. Because
    // the test is <=, an empty text still gives one empty line.
    for (size_t debut = 0; debut <= memo.size();) {
      const size_t fin = std::min(memo.find('\n', debut), memo.size());
      FMemo->Lines.push_back(memo.substr(debut, fin - debut));
      debut = fin + 1;
    }
  };
  // Under it, the two values, the comparison and the difference.
  auto& montants = r.AjouterEnfant(detail, "QRChildBandMontants");
  montants.Height = 7;
  // The helper itself captures by reference and is used only inside Construire. What the report
  // keeps, the inner lambda, holds its own copy of Valeur.
  const auto montant = [&](const char* Nom, double Gauche, double Largeur, std::function<double(const TMontantsControle&)> Valeur) {
    qr::Placer<TQRExpr>(montants, Nom, Gauche, 1, Largeur, taDroite, false).Expression =
        texte([Valeur](const TLigneEditionControle& l) { return MontantControle(Valeur(l.Montants)); });
  };
  montant("QRDBTextMT1", v1, large, [](const TMontantsControle& m) { return m.Gauche; });
  qr::Placer<TQRExpr>(montants, "QRExprSigne", signe, 1, 9, taCentre, false).Expression =
      texte([](const TLigneEditionControle& l) { return l.Montants.Signe; });
  montant("QRDBTextMT2", v2, large - 2, [](const TMontantsControle& m) { return m.Droite; });
  montant("QRDBTextMT_VAR", ecart, large, [](const TMontantsControle& m) { return m.Ecart; });

  auto& resume = r.AjouterBande(TQRBandType::rbSummary, "QRBandAucuneAnomalie");
  resume.Height = 10;
  qr::Placer<TQRLabel>(resume, "QRLabelAucuneAnomalie", 0, 3, 190, taCentre, true).Caption =
      "AUCUNE ANOMALIE A SIGNALER SUR CETTE PLAQUETTE !";
  // The band stays in the layout and is refused at print time unless FTousOK is set, the same flag
  // that turns the column heads off.
  resume.BeforePrint = [this](TQRCustomBand&, bool& Imprimer) { Imprimer = FTousOK; };
}

// Sets all the state the report's callbacks read, without opening the preview. The two
// dictionaries must have been assigned beforehand, as the rows are worked out from them.
void TFormEditionControle::PreparerEdition(const TStringList& Controle, const std::string& LabelControles,
                                           const std::string& Etat) {
  // Decided by the list passed in, not by FLignes, which can also hold controls without an
  // anomaly.
  FTousOK = Controle.empty();
  FLabelControles = LabelControles;
  const std::vector<TLigneEditionControle> lignes =
      LignesEditionControles(Controle, Etat, DictionaryEditionControleInfosVre,
                             DictionaryEditionControleVreDesControles, LireValeursRegroup());
  // Those that hold first, then those in anomaly; a code is listed once, so each group is one control.
  FLignes.clear();
  // Two passes over the same rows keep their relative order within each half. If A and C are in
  // anomaly and B and D hold, the order A, B, C, D becomes B, D, A, C.
  for (const bool anomalie : {false, true})
    for (const TLigneEditionControle& l : lignes)
      if (l.Anomalie == anomalie) FLignes.push_back(l);
  FIndex = -1;
}

void TFormEditionControle::EditionControle(const TStringList& Controle, const std::string& LabelControles,
                                           const std::string& Etat) {
  PreparerEdition(Controle, LabelControles, Etat);
  PrevisualiserModal();
}

// ---- Rubric detail ----------------------------------------------------------------------------------------------

TFormDetailRubrique::TFormDetailRubrique(QWidget* Parent) : TFicheBDD(Parent) {
  auto* principal = new QVBoxLayout(this);
  Grille = new QTableWidget(0, 7, this);
  Grille->setHorizontalHeaderLabels({"N° Compte", "Libellé", "Solde N", "Solde N-1", "Solde N-2", "Solde N-3", "Solde N-4"});
  Grille->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grille->setSelectionBehavior(QAbstractItemView::SelectRows);
  principal->addWidget(Grille);
  auto* boutons = new QHBoxLayout();
  BitBtnDetail = new QPushButton("Détail...", this);
  // The button's state also governs the double-click below, so both ways in are closed when no
  // ledger is installed.
  BitBtnDetail->setEnabled(GrandLivreRevisionInstalle());
  BitBtnFermer = new QPushButton("&Fermer", this);
  boutons->addWidget(BitBtnDetail);
  boutons->addWidget(BitBtnFermer);
  principal->addLayout(boutons);
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
  connect(BitBtnDetail, &QPushButton::clicked, this, [this] { GrandLivre(); });
  connect(Grille, &QTableWidget::cellDoubleClicked, this, [this] {
    if (BitBtnDetail->isEnabled()) GrandLivre();
  });
}

void TFormDetailRubrique::GrandLivre() {
  // The second test keeps another ledger from being opened on top of one already showing.
  if (!GrandLivreRevisionInstalle() || GrandLivreRevisionOuvert()) return;
  const int r = Grille->currentRow();
  // With no current row the account is an empty string. It still goes to CompteDetail, which is
  // also told whether the grid is empty and supplies the message to show.
  const std::string compte = r < 0 || Grille->item(r, 0) == nullptr ? std::string() : Grille->item(r, 0)->text().toStdString();
  std::string message;
  // A collective account opens its ledger as well.
  if (CompteDetail(compte, Grille->rowCount() == 0, message) == TCompteDetail::Inconnu) {
    KelMessageDlg::Afficher(message, mtError, mbOKSeul);
    return;
  }
  // A known account can come back with a message too; it is shown as a warning and stops the
  // opening just the same.
  if (!message.empty()) {
    KelMessageDlg::Afficher(message, mtWarning, mbOKSeul);
    return;
  }
  // The callback runs only when the ledger call returns true. It is set by DetailRubrique and ends
  // by calling Remplir on this window again.
  if (AfficherGrandLivreRevisionSaisie(compte) && ApresGrandLivre) ApresGrandLivre();
}

// The code serves for the title and FCode only; the query does not filter on it. TMP_DETRUB must
// therefore already hold this rubric's detail, which CalculerRubrique puts there just before.
void TFormDetailRubrique::Remplir(const std::string& Code) {
  FCode = Code;
  setWindowTitle(QTexteControle("Détail de la rubrique " + Code));
  Grille->setRowCount(0);
  // The brackets are required: without them SQL would read N-1 as a subtraction from column N.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_TEMP", "SELECT COMPTE, INTITULE, N, [N-1], [N-2], [N-3], [N-4] FROM TMP_DETRUB ORDER BY COMPTE");
  static const char* const Colonnes[] = {"N", "N-1", "N-2", "N-3", "N-4"};
  for (int r = 0; !q->Eof(); q->Next(), ++r) {
    Grille->insertRow(r);
    Grille->setItem(r, 0, new QTableWidgetItem(QTexteControle(q->FieldByName("COMPTE").AsString())));
    Grille->setItem(r, 1, new QTableWidgetItem(QTexteControle(q->FieldByName("INTITULE").AsString())));
    // The amounts follow the two text columns: k=0 puts "N" in column 2 and k=4 puts "N-4" in
    // column 6.
    for (int k = 0; k < 5; ++k) Grille->setItem(r, 2 + k, CelluleMontantControle(q->FieldByName(Colonnes[k]).AsFloat()));
  }
  // Selecting the first row lets the detail button work at once, since GrandLivre goes by the
  // current row.
  if (Grille->rowCount() > 0) Grille->setCurrentCell(0, 0);
}

// ---- Explanation ---------------------------------------------------------------------------------------------

TFormExplicationControle::TFormExplicationControle(QWidget* Parent) : TFicheBDD(Parent) {
  setWindowTitle("Détail du contrôle");
  auto* principal = new QVBoxLayout(this);
  LabelCode = new QLabel(this);
  LabelMessage = new QLabel(this);
  LabelMessage->setWordWrap(true);
  LabelExpression = new QLabel(this);
  LabelBloquant = new QLabel("Contrôle bloquant", this);
  LabelEtats = new QLabel(this);
  LabelEtats->setWordWrap(true);
  for (QLabel* l : {LabelCode, LabelMessage, LabelExpression, LabelBloquant}) principal->addWidget(l);
  principal->addWidget(new QLabel("Liste des états pris en compte dans le contrôle", this));
  principal->addWidget(LabelEtats);
  GrilleRegroupements = new QTableWidget(0, 6, this);
  GrilleRegroupements->setHorizontalHeaderLabels({"Regroupement", "N", "N-1", "N-2", "N-3", "N-4"});
  GrilleRegroupements->setEditTriggers(QAbstractItemView::NoEditTriggers);
  GrilleRegroupements->setSelectionBehavior(QAbstractItemView::SelectRows);
  // The filter receives the grid's keys before the grid does, which lets Space open the detail.
  GrilleRegroupements->installEventFilter(this);
  principal->addWidget(GrilleRegroupements);
  auto* montants = new QHBoxLayout();
  LabelGauche = new QLabel(this);
  LabelSigne = new QLabel(this);
  LabelDroite = new QLabel(this);
  LabelEcart = new QLabel(this);
  for (QLabel* l : {LabelGauche, LabelSigne, LabelDroite, LabelEcart}) montants->addWidget(l);
  principal->addLayout(montants);
  BitBtnFermer = new QPushButton("&Fermer", this);
  principal->addWidget(BitBtnFermer);
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
  connect(GrilleRegroupements, &QTableWidget::cellDoubleClicked, this, [this] { DetailRubrique(); });
}

// With AfficherFiche false the content is computed and displayed in the widgets but the dialog is
// not run: RafraichirDonnees needs this, as its window is already open. The generation is kept as
// a plain pointer for later recalculations and not deleted here, so it must outlive this window.
void TFormExplicationControle::DetailControle(const std::string& ContCode, TGenerationES* GenerationES,
                                              bool AfficherFiche) {
  FCode = ContCode;
  FGenerationES = GenerationES;
  // The values are read afresh at each call, so calling again after a new generation is enough to
  // update the window.
  FExplication = ExpliquerControle(ContCode, LireValeursRegroup(), DictionaryExplicationInfosVre,
                                   DictionaryExplicationVreDesControles);
  Afficher();
  if (AfficherFiche) exec();
}

void TFormExplicationControle::Afficher() {
  const TExplicationControle& x = FExplication;
  LabelCode->setText(QTexteControle(x.Code));
  LabelMessage->setText(QTexteControle(x.Message));
  LabelExpression->setText(QTexteControle(x.Expression));
  LabelBloquant->setVisible(x.Bloquant);
  std::string etats;
  // The line break goes before each name except the first, so two states give "A\nB" with no
  // trailing empty line.
  for (const std::string& e : x.Etats) etats += (etats.empty() ? "" : "\n") + e;
  LabelEtats->setText(QTexteControle(etats));
  // Going back to zero rows removes the cells of the previous display, since a refresh comes
  // through here again.
  GrilleRegroupements->setRowCount(0);
  for (size_t r = 0; r < x.Regroupements.size(); ++r) {
    const int ligne = static_cast<int>(r);
    GrilleRegroupements->insertRow(ligne);
    GrilleRegroupements->setItem(ligne, 0, new QTableWidgetItem(QTexteControle(x.Regroupements[r].first)));
    // Column 0 holds the name, so value k goes to column 1+k: the first under "N", the fifth under
    // "N-4". DetailRubrique later reads the code back from column 0.
    for (int k = 0; k < 5; ++k)
      GrilleRegroupements->setItem(ligne, 1 + k, CelluleMontantControle(x.Regroupements[r].second[static_cast<size_t>(k)]));
  }
  if (GrilleRegroupements->rowCount() > 0) GrilleRegroupements->setCurrentCell(0, 0);
  LabelGauche->setText(QTexteControle(MontantControle(x.Montants.Gauche)));
  LabelSigne->setText(QTexteControle(x.Montants.Signe));
  LabelDroite->setText(QTexteControle(MontantControle(x.Montants.Droite)));
  LabelEcart->setText(QTexteControle(MontantControle(x.Montants.Ecart)));
}

void TFormExplicationControle::RafraichirDonnees() {
  if (FGenerationES != nullptr) {
    // The object lives exactly as long as this block: it is there while the generation runs and
    // gone before the control is explained again. Without a generation the stored values are
    // simply reread.
    TBalanceForcee balance(*FGenerationES);
    FGenerationES->Executer();
  }
  DetailControle(FCode, FGenerationES, false);
}

// Fills TMP_DETRUB for one rubric behind a wait window. It must have succeeded before
// TFormDetailRubrique::Remplir reads the table.
void TFormExplicationControle::CalculerRubrique(const std::string& Code) {
  TAttente attente("AttenteDetailRubrique");
  attente.SetTexte("Traitement en cours...");
  // A failure of the detail is the caller's to tell, after the wait window.
  std::exception_ptr erreur;
  // Capturing by reference is enough here because Executer finishes the work before this method
  // returns.
  attente.SurTraitement = [this, &Code, &erreur](TAttente*) {
    try {
      TGenerationED detail("TMP_DETRUB");
      detail.SetGenerationES(FGenerationES);
      detail.ComptesEnDouble = false;
      // The list holds a single entry, so only this rubric is asked for: code "AB" gives "2;;AB".
      detail.FListeRegroup = {"2;;" + Code};
      detail.Executer();
    } catch (const EFinProcessus&) {
      // This handler comes first so that the end of the process goes straight up and is not stored
      // as an ordinary failure.
      throw;
    } catch (const std::exception&) {
      erreur = std::current_exception();
    }
  };
  attente.Executer();
  if (erreur) std::rethrow_exception(erreur);
}

void TFormExplicationControle::DetailRubrique() {
  const int ligne = GrilleRegroupements->currentRow();
  const std::string code =
      ligne < 0 || GrilleRegroupements->item(ligne, 0) == nullptr ? std::string()
                                                                   : GrilleRegroupements->item(ligne, 0)->text().toStdString();
  if (code.empty()) {
    KelMessageDlg::Afficher("Aucun détail de rubrique n'est à afficher !", mtWarning, mbOKSeul);
    return;
  }
  try {
    // Calculated before the window is built: on failure only the message appears, not an empty
    // detail window.
    CalculerRubrique(code);
    TFormDetailRubrique rubrique(this);
    rubrique.Remplir(code);
    // Runs while the detail window is still open. The order matters: the generation is redone
    // first, the rubric is recalculated from it, and the grid is then reloaded from the table. The
    // window is captured by reference, which holds because exec() below returns before it is
    // destroyed.
    rubrique.ApresGrandLivre = [this, &rubrique, code] {
      try {
        RafraichirDonnees();
        CalculerRubrique(code);
        rubrique.Remplir(code);
      } catch (const EFinProcessus&) {
        throw;
      } catch (const std::exception& e) {
        // Caught inside the callback, so a failed recalculation shows its message and leaves the
        // detail window open.
        ErreurControle(e);
      }
    };
    rubrique.exec();
  } catch (const EFinProcessus&) {
    throw;
  } catch (const std::exception& e) {
    ErreurControle(e);
  }
}

bool TFormExplicationControle::eventFilter(QObject* Objet, QEvent* Evenement) {
  if (Objet == GrilleRegroupements && Evenement->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(Evenement)->key() == Qt::Key_Space) {
    DetailRubrique();
    // Returning true stops the key here; otherwise the grid would also handle Space in its own
    // way.
    return true;
  }
  return TFicheBDD::eventFilter(Objet, Evenement);
}

// ---- List ---------------------------------------------------------------------------------------------------

TFormControles::TFormControles(QWidget* Parent) : TFicheBDD(Parent) {
  setWindowTitle("Contrôles de la plaquette");
  auto* principal = new QVBoxLayout(this);
  LabelResume = new QLabel(this);
  principal->addWidget(LabelResume);
  GrilleControles = new QTableWidget(0, 1, this);
  GrilleControles->horizontalHeader()->setStretchLastSection(true);
  GrilleControles->horizontalHeader()->hide();
  GrilleControles->setEditTriggers(QAbstractItemView::NoEditTriggers);
  GrilleControles->setSelectionBehavior(QAbstractItemView::SelectRows);
  GrilleControles->setSelectionMode(QAbstractItemView::SingleSelection);
  principal->addWidget(GrilleControles);
  auto* boutons = new QHBoxLayout();
  BitBtnContinuer = new QPushButton("&Continuer", this);
  BitBtnAnnuler = new QPushButton("A&nnuler", this);
  BitBtnImprimer = new QPushButton("&Imprimer", this);
  BitBtnExpliquer = new QPushButton("&Expl. ctrl...", this);
  for (QPushButton* b : {BitBtnExpliquer, BitBtnImprimer, BitBtnContinuer, BitBtnAnnuler}) boutons->addWidget(b);
  principal->addLayout(boutons);
  // The answer to the caller is the dialog's result: Accepted to go on, Rejected to give up.
  connect(BitBtnContinuer, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
  connect(BitBtnAnnuler, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
  connect(BitBtnImprimer, &QPushButton::clicked, this, [this] { Imprimer(); });
  connect(BitBtnExpliquer, &QPushButton::clicked, this, [this] { ExpliquerControle(); });
  connect(GrilleControles, &QTableWidget::cellDoubleClicked, this, [this] { ExpliquerControle(); });
}

// Grid row r always shows FLignes[r]. ExpliquerControle depends on this match, so sorting or
// filtering the grid alone would make it explain the wrong control.
void TFormControles::Remplir() {
  GrilleControles->setRowCount(0);
  FLignes = LignesListeControles(ListeControles, EcrNonVal);
  for (size_t i = 0; i < FLignes.size(); ++i) {
    const int r = static_cast<int>(i);
    GrilleControles->insertRow(r);
    auto* cellule = new QTableWidgetItem(QTexteControle(FLignes[i].Texte));
    if (FLignes[i].Bloquant) {
      cellule->setForeground(Qt::white);
      cellule->setBackground(Qt::red);
    }
    GrilleControles->setItem(r, 0, cellule);
  }
  if (!FLignes.empty()) GrilleControles->setCurrentCell(0, 0);
}

void TFormControles::showEvent(QShowEvent* Evenement) {
  // Filled at each showing rather than in the constructor, because ListeControles and EcrNonVal
  // are assigned once the window exists. They must be in place before it is shown.
  Remplir();
  TFicheBDD::showEvent(Evenement);
  BitBtnContinuer->setFocus();
}

void TFormControles::ExpliquerControle() {
  const int r = GrilleControles->currentRow();
  // Nothing happens on an empty list, without a valid current row, or on a line that is not marked
  // as explicable.
  if (FLignes.empty() || r < 0 || r >= static_cast<int>(FLignes.size()) || !FLignes[static_cast<size_t>(r)].Explicable)
    return;
  TFormExplicationControle explication(this);
  // Handed over before DetailControle, which works out the explanation from these two
  // dictionaries.
  explication.DictionaryExplicationInfosVre = DictionaryControlesInfosVre;
  explication.DictionaryExplicationVreDesControles = DictionaryControlesVreDesControles;
  try {
    // When a callback is set, it receives the filled window in place of the modal display. That
    // window is a local object, so the callback must not keep a reference to it.
    if (SurExplication) {
      explication.DetailControle(FLignes[static_cast<size_t>(r)].Code, GenerationES, false);
      SurExplication(explication);
    } else {
      explication.DetailControle(FLignes[static_cast<size_t>(r)].Code, GenerationES, true);
    }
  } catch (const EFinProcessus&) {
    throw;
  } catch (const std::exception& e) {
    ErreurControle(e);
  }
}

void TFormControles::Imprimer() {
  // Held by the member, the edition remains after this method returns; the next print replaces it
  // and destroys the previous one.
  FEdition = std::make_unique<TFormEditionControle>();
  if (GenerationES != nullptr) {
    // The report covers the first period of the generation. Without a generation the edition keeps
    // the dates it was built with.
    const TPeriodes p = GenerationES->Periodes();
    FEdition->PeriodeDeb = p[0].Deb;
    FEdition->PeriodeFin = p[0].Fin;
  }
  FEdition->DictionaryEditionControleInfosVre = DictionaryControlesInfosVre;
  FEdition->DictionaryEditionControleVreDesControles = DictionaryControlesVreDesControles;
  try {
    // The summary shown above the list is reused as the report's summary line. Period and
    // dictionaries are set before this call because it prepares the rows at once.
    FEdition->EditionControle(ListeControles, LabelResume->text().toStdString(), "");
  } catch (const EFinProcessus&) {
    throw;
  } catch (const std::exception& e) {
    ErreurControle(e);
  }
}

}  // namespace kel
