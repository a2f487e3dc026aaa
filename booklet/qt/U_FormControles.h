// The booklet's control windows: the list "Contrôles de la plaquette" (every listed control on one line, a
// blocking one white on red, the unvalidated-entries line last), the explanation "Détail du contrôle" (one
// control's two sides, their difference, the groupings it reads and the statements it concerns, each
// grouping's accounts, computed under the wait window "Traitement en cours...", in "Détail de la rubrique") and
// the print "Edition des contrôles". What they show is decided by booklet/engine/U_ExplicationControle.h. From the
// rubric window, "Détail..." (or a double-click) opens the revision ledger of the row's account with its entry
// tools, through the record of ui/qt/GrandLivreRevision.h, after which the explanation and the rubric are computed
// again; without a ledger installed the command stays disabled. Main thread.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "booklet/engine/U_ExplicationControle.h"
#include "foundation/KELTypes.h"
#include "reports/U_QuickRep.h"
#include "reports/ui/U_FicheBDDEdition.h"
#include "ui/qt/TFicheBDD.h"

namespace kel {

class TGenerationES;

// "Edition des contrôles", a banded report: the page header (dossier, title, period, summary, column heads),
// per control its status and code, the message memo with the statements it reads (stretched to its lines), then
// both values, the comparison sign and the difference; the controls that hold first, then those in anomaly; the
// firm, date, time and page at the foot.
class TFormEditionControle : public TFicheBDDEdition {
public:
  explicit TFormEditionControle(QWidget* Parent = nullptr);
  ~TFormEditionControle() override;

  TDateTime PeriodeDeb = 0, PeriodeFin = 0;
  std::map<std::string, std::string> DictionaryEditionControleInfosVre;
  std::map<std::string, TStringList> DictionaryEditionControleVreDesControles;
  // Lays the print of the control list out (Etat, when not empty: only the controls that read that layout).
  void PreparerEdition(const TStringList& Controle, const std::string& LabelControles, const std::string& Etat);
  // The same, then the preview, modal.
  void EditionControle(const TStringList& Controle, const std::string& LabelControles, const std::string& Etat);
  bool TousControlesOK() const { return FTousOK; }

private:
  void Construire();
  const TLigneEditionControle* Ligne() const;

  TQuickRep QuickRepControles;
  std::vector<TLigneEditionControle> FLignes;
  int FIndex = -1;
  std::string FLabelControles;
  bool FTousOK = false;
  TQRLabel *FDossier = nullptr, *FPeriode = nullptr, *FResume = nullptr, *FCabinet = nullptr;
  std::vector<TQRLabel*> FTitresColonnes;
  TQRMemo* FMemo = nullptr;
};

class TFormExplicationControle : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormExplicationControle(QWidget* Parent = nullptr);
  std::map<std::string, std::string> DictionaryExplicationInfosVre;
  std::map<std::string, TStringList> DictionaryExplicationVreDesControles;

  // Loads and values one control over "TMP_REGROUP"; shown modally when AfficherFiche. EGestion "Aucun
  // contrôle ne correspond à ce code !" when no control table holds it.
  void DetailControle(const std::string& ContCode, TGenerationES* GenerationES, bool AfficherFiche);
  // The groupings computed again on a fresh balance (the engine's balance flag put back after, also on a
  // failure), then the control reloaded.
  void RafraichirDonnees();
  // The accounts of the selected grouping's row in "Détail de la rubrique", modal; after a ledger opened from
  // there, RafraichirDonnees and the rubric's accounts again.
  void DetailRubrique();
  const TExplicationControle& Explication() const { return FExplication; }

  QLabel* LabelCode;
  QLabel* LabelMessage;
  QLabel* LabelExpression;
  QLabel* LabelBloquant;
  QLabel* LabelEtats;
  QLabel* LabelGauche;
  QLabel* LabelSigne;
  QLabel* LabelDroite;
  QLabel* LabelEcart;
  QTableWidget* GrilleRegroupements;
  QPushButton* BitBtnFermer;

protected:
  bool eventFilter(QObject* Objet, QEvent* Evenement) override;

private:
  void Afficher();
  // The accounts of the grouping into "TMP_DETRUB".
  void CalculerRubrique(const std::string& Code);
  TExplicationControle FExplication;
  std::string FCode;
  TGenerationES* FGenerationES = nullptr;
};

// "Détail de la rubrique": the accounts of one grouping, N to N-4.
class TFormDetailRubrique : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormDetailRubrique(QWidget* Parent = nullptr);
  void Remplir(const std::string& Code);
  // The ledger of the selected row's account ("Aucun compte à visualiser !", a temporary account's message,
  // "Compte "%s" non trouvé !" otherwise), then ApresGrandLivre.
  void GrandLivre();
  std::function<void()> ApresGrandLivre;
  QTableWidget* Grille;
  QPushButton* BitBtnDetail;  // the account's ledger, when one is installed
  QPushButton* BitBtnFermer;

private:
  std::string FCode;
};

class TFormControles : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormControles(QWidget* Parent = nullptr);

  TStringList ListeControles;
  TGenerationES* GenerationES = nullptr;
  bool EcrNonVal = false;
  std::map<std::string, std::string> DictionaryControlesInfosVre;
  std::map<std::string, TStringList> DictionaryControlesVreDesControles;

  // The lines of the list, as shown at each display.
  void Remplir();
  // The selected control explained (nothing for an empty list or the unvalidated-entries line).
  void ExpliquerControle();
  // The list printed with the summary label and no statement filter.
  void Imprimer();
  // The print form of the last Imprimer (the preview closed).
  TFormEditionControle* DerniereEdition() const { return FEdition.get(); }
  // Set before the explanation window opens (tests answer it).
  std::function<void(TFormExplicationControle&)> SurExplication;

  QLabel* LabelResume;
  QTableWidget* GrilleControles;
  QPushButton* BitBtnContinuer;
  QPushButton* BitBtnAnnuler;
  QPushButton* BitBtnImprimer;
  QPushButton* BitBtnExpliquer;

protected:
  void showEvent(QShowEvent* Evenement) override;

private:
  std::vector<TLigneListeControle> FLignes;
  std::unique_ptr<TFormEditionControle> FEdition;
};

}  // namespace kel
