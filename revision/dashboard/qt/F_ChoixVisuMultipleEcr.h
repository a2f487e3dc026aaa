// "Choix de l'écriture à visualiser" (TFormChoixVisuMultipleEcr): the entries that carry one entry reference in
// the current exercise (Periode_N) or the exercise N+1, by date, piece and journal, any of them opened in the
// entry view window ("&Visu. Ecr." or a double click), for the places where a year-end assistant generated
// several entries under its reference (the dashboard's cycle detail, the inventory-work control). One instance
// through the program's form registry (FormChoixVisuMultipleEcr). Qt 6 Widgets, main thread, dossier open.
#pragma once

#include <QPushButton>
#include <QTableWidget>

#include <string>
#include <vector>

#include "revision/dashboard/EcrituresReference.h"
#include "ui/qt/TFicheBDD.h"

namespace kel {

class TFormChoixVisuMultipleEcr : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormChoixVisuMultipleEcr(QWidget* Parent = nullptr);
  ~TFormChoixVisuMultipleEcr() override;

  // While the window shows as a free window: the warning "Une fenêtre de visualisation d'écritures est déjà
  // ouverte, impossible d'en ouvrir une autre !" and nothing else (its list is kept). Otherwise the reference
  // kept and the window shown: non-modal with AfficherEnFenetreLibre, modal otherwise.
  void AfficherEcrituresMultiple(const std::string& EcrRef);
  // The current row's entry in the entry view window, with this window's two display settings.
  void VisualiserEcriture();

  bool Periode_N = true;
  bool AfficherEnFenetreLibre = false;
  bool CacherBoutonsVisuEcr = false;
  const std::string& EcrRef() const { return FEcrRef; }
  const std::vector<TEcritureReference>& Ecritures() const { return FEcritures; }

  QTableWidget* DBGridEcriture;
  QPushButton *BitBtnVisuEcr, *BitBtnFermer;

protected:
  void showEvent(QShowEvent* Event) override;
  void closeEvent(QCloseEvent* Event) override;
  void done(int Resultat) override;

private:
  void Charger();
  void Fermeture();
  std::string FEcrRef;
  std::vector<TEcritureReference> FEcritures;
};

// The program's chooser, made by the form registry on first use.
TFormChoixVisuMultipleEcr& FormChoixVisuMultipleEcr();

}  // namespace kel
