// The booklet's control windows and their print (see U_FormControles.h).
#include "booklet/qt/U_FormControles.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "booklet/engine/U_DetailRegroupement.h"
#include "booklet/engine/U_Generation.h"
#include "booklet/engine/U_GenerationED.h"
#include "booklet/qt/U_FormVisuDetail.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELException.h"
#include "ui/qt/GrandLivreRevision.h"

namespace kel {

namespace {

QString QTexteControle(const std::string& Texte) { return QString::fromStdString(Texte); }

std::string MontantControle(double Valeur) { return KELFormater::Nombre(Currency::DepuisDouble(Valeur), ktcMonnetaire); }

QTableWidgetItem* CelluleMontantControle(double Valeur) {
  auto* c = new QTableWidgetItem(QTexteControle(MontantControle(Valeur)));
  c->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return c;
}

void ErreurControle(const std::exception& E) { KelMessageDlg::Afficher(E.what(), mtError, mbOKSeul); }

}  // namespace

// ---- Print ----------------------------------------------------------------------------------------------------

TFormEditionControle::TFormEditionControle(QWidget* Parent) : TFicheEditionTableau(Parent) { FctCode = "QGEN"; }

void TFormEditionControle::PreparerEdition(const TStringList& Controle, const std::string& LabelControles,
                                           const std::string& Etat) {
  FTousOK = Controle.empty();
  const std::vector<TLigneEditionControle> lignes =
      LignesEditionControles(Controle, Etat, DictionaryEditionControleInfosVre,
                             DictionaryEditionControleVreDesControles, LireValeursRegroup());
  Preparer(EditionControles(lignes, FTousOK, PeriodeDeb, PeriodeFin, LabelControles));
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
  if (!GrandLivreRevisionInstalle() || GrandLivreRevisionOuvert()) return;
  const int r = Grille->currentRow();
  const std::string compte = r < 0 || Grille->item(r, 0) == nullptr ? std::string() : Grille->item(r, 0)->text().toStdString();
  std::string message;
  // A collective account opens its ledger as well.
  if (CompteDetail(compte, Grille->rowCount() == 0, message) == TCompteDetail::Inconnu) {
    KelMessageDlg::Afficher(message, mtError, mbOKSeul);
    return;
  }
  if (!message.empty()) {
    KelMessageDlg::Afficher(message, mtWarning, mbOKSeul);
    return;
  }
  if (AfficherGrandLivreRevisionSaisie(compte) && ApresGrandLivre) ApresGrandLivre();
}

void TFormDetailRubrique::Remplir(const std::string& Code) {
  FCode = Code;
  setWindowTitle(QTexteControle("Détail de la rubrique " + Code));
  Grille->setRowCount(0);
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_TEMP", "SELECT COMPTE, INTITULE, N, [N-1], [N-2], [N-3], [N-4] FROM TMP_DETRUB ORDER BY COMPTE");
  static const char* const Colonnes[] = {"N", "N-1", "N-2", "N-3", "N-4"};
  for (int r = 0; !q->Eof(); q->Next(), ++r) {
    Grille->insertRow(r);
    Grille->setItem(r, 0, new QTableWidgetItem(QTexteControle(q->FieldByName("COMPTE").AsString())));
    Grille->setItem(r, 1, new QTableWidgetItem(QTexteControle(q->FieldByName("INTITULE").AsString())));
    for (int k = 0; k < 5; ++k) Grille->setItem(r, 2 + k, CelluleMontantControle(q->FieldByName(Colonnes[k]).AsFloat()));
  }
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

void TFormExplicationControle::DetailControle(const std::string& ContCode, TGenerationES* GenerationES,
                                              bool AfficherFiche) {
  FCode = ContCode;
  FGenerationES = GenerationES;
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
  for (const std::string& e : x.Etats) etats += (etats.empty() ? "" : "\n") + e;
  LabelEtats->setText(QTexteControle(etats));
  GrilleRegroupements->setRowCount(0);
  for (size_t r = 0; r < x.Regroupements.size(); ++r) {
    const int ligne = static_cast<int>(r);
    GrilleRegroupements->insertRow(ligne);
    GrilleRegroupements->setItem(ligne, 0, new QTableWidgetItem(QTexteControle(x.Regroupements[r].first)));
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
    TBalanceForcee balance(*FGenerationES);
    FGenerationES->Executer();
  }
  DetailControle(FCode, FGenerationES, false);
}

void TFormExplicationControle::CalculerRubrique(const std::string& Code) {
  TGenerationED detail("TMP_DETRUB");
  detail.SetGenerationES(FGenerationES);
  detail.ComptesEnDouble = false;
  detail.FListeRegroup = {"2;;" + Code};
  detail.Executer();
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
    CalculerRubrique(code);
    TFormDetailRubrique rubrique(this);
    rubrique.Remplir(code);
    rubrique.ApresGrandLivre = [this, &rubrique, code] {
      try {
        RafraichirDonnees();
        CalculerRubrique(code);
        rubrique.Remplir(code);
      } catch (const EFinProcessus&) {
        throw;
      } catch (const std::exception& e) {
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
  connect(BitBtnContinuer, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
  connect(BitBtnAnnuler, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
  connect(BitBtnImprimer, &QPushButton::clicked, this, [this] { Imprimer(); });
  connect(BitBtnExpliquer, &QPushButton::clicked, this, [this] { ExpliquerControle(); });
  connect(GrilleControles, &QTableWidget::cellDoubleClicked, this, [this] { ExpliquerControle(); });
}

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
  Remplir();
  TFicheBDD::showEvent(Evenement);
  BitBtnContinuer->setFocus();
}

void TFormControles::ExpliquerControle() {
  const int r = GrilleControles->currentRow();
  if (FLignes.empty() || r < 0 || r >= static_cast<int>(FLignes.size()) || !FLignes[static_cast<size_t>(r)].Explicable)
    return;
  TFormExplicationControle explication(this);
  explication.DictionaryExplicationInfosVre = DictionaryControlesInfosVre;
  explication.DictionaryExplicationVreDesControles = DictionaryControlesVreDesControles;
  try {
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
  FEdition = std::make_unique<TFormEditionControle>();
  if (GenerationES != nullptr) {
    const TPeriodes p = GenerationES->Periodes();
    FEdition->PeriodeDeb = p[0].Deb;
    FEdition->PeriodeFin = p[0].Fin;
  }
  FEdition->DictionaryEditionControleInfosVre = DictionaryControlesInfosVre;
  FEdition->DictionaryEditionControleVreDesControles = DictionaryControlesVreDesControles;
  try {
    FEdition->EditionControle(ListeControles, LabelResume->text().toStdString(), "");
  } catch (const EFinProcessus&) {
    throw;
  } catch (const std::exception& e) {
    ErreurControle(e);
  }
}

}  // namespace kel
