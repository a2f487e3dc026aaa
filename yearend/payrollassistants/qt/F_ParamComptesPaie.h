// "Paramétrages des comptes" of the compensatory-rest provision (six accounts and "Gestion du calcul"; "&OK"
// recomputes every N provision) and of the remuneration payable (five accounts): each edit shows the effective
// account padded to the dossier's length beside its default root, "Rétablir les comptes par défaut" empties the
// dossier's accounts after "Etes-vous sûr ?", "&OK" saves (an account equal to the firm's stored empty),
// "A&nnuler" and the window's close button save nothing. Main thread, dossier open.
#pragma once

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <string>
#include <vector>

#include "ui/qt/KELFormes.h"

namespace kel {

// "...": the record chooser (title "Sélection", columns "Code" and "Libellé") over the dossier's accounts that
// begin with Racine less its trailing "0" characters (4000 keeps the accounts of class 4); the chosen account
// goes into Edit. False on Cancel or when no account begins so.
bool ChoisirComptePaie(QLineEdit& Edit, const std::string& Racine);
// A "..." button placed in Ligne, choosing Edit's account under the root Racine shows.
QPushButton* BoutonComptePaie(QWidget* Parent, QHBoxLayout* Ligne, QLineEdit* Edit, QLabel* Racine);

class TFormParamComptesPaie : public TKELForm {
  Q_OBJECT
public:
  std::vector<QLineEdit*> Comptes;
  std::vector<QLabel*> Racines;
  std::vector<QPushButton*> Choix;
  QButtonGroup* ModeCalcul = nullptr;
  QPushButton *BtnRetablir, *BtnOk, *BtnAnnuler;
  virtual void Charger() = 0;

protected:
  struct TLigne {
    const char* Groupe;
    const char* Libelle;
    const char* Racine;
  };
  TFormParamComptesPaie(QWidget* Parent, const char* Nom, const std::vector<TLigne>& Lignes, bool AvecMode);
  virtual void Retablir() = 0;
  virtual void Enregistrer() = 0;
  std::vector<std::string> Textes() const;
  void showEvent(QShowEvent* Event) override;
};

class TFormAsRTTCompParamCpts : public TFormParamComptesPaie {
  Q_OBJECT
public:
  explicit TFormAsRTTCompParamCpts(QWidget* Parent = nullptr);
  void Charger() override;

protected:
  void Retablir() override;
  void Enregistrer() override;
};

class TFormAsRemunAPayerParamCpts : public TFormParamComptesPaie {
  Q_OBJECT
public:
  explicit TFormAsRemunAPayerParamCpts(QWidget* Parent = nullptr);
  void Charger() override;

protected:
  void Retablir() override;
  void Enregistrer() override;
};

}  // namespace kel
