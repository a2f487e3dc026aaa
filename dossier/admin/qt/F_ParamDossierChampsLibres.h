// "Paramétrage des champs libres en saisie" (TFormParamDossierChampsLibres) and "Suppression des champs
// libres" (TFormSuppressionChampsLibres) on Qt 6 Widgets: the two free fields of the dossier's entry lines,
// their name, nature, decimals, account classes and journal kinds, locked where values already exist; the
// per-account assignment ("..."), the deletion after a typed "OUI". The settings are stored when the window
// closes with nothing missing. The rules are dossier/admin/ChampsLibres.h's. Main thread, an open dossier.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <array>
#include <functional>

#include "dossier/admin/ChampsLibres.h"
#include "ui/qt/KELFormes.h"

namespace kel {

class TFormSuppressionChampsLibres : public TKELForm {
  Q_OBJECT
public:
  explicit TFormSuppressionChampsLibres(QWidget* Parent = nullptr);
  // "Supprimer champ libre 2" enabled only with ChampLibre2; the modal result.
  int AfficherFeuille(bool ChampLibre2);
  void Preparer(bool ChampLibre2);
  bool TousSupprimer() const { return FTousSupprimer; }

  QRadioButton *RadioTous, *RadioChamp2;
  QLineEdit* EditConfirmation;
  QPushButton *BtnSuppression, *BtnAnnuler;

private:
  void MajBouton();
  bool FTousSupprimer = true;
};

class TFormParamDossierChampsLibres : public TKELForm {
  Q_OBJECT
public:
  explicit TFormParamDossierChampsLibres(QWidget* Parent = nullptr);

  // Reads the stored settings and the existing values (what the showing does), then shows modally.
  int AfficherFeuille();
  void Preparer();
  void GererAffichage(bool TousSaisieLibre1, bool TousSaisieLibre2);
  // The settings as the controls hold them.
  TParamChampsLibres Saisie() const;
  void Enregistrer();
  // "Supprimer champs libres".
  void SupprimerChampsLibres();

  // Replaceable by the tests: the assignment window of a field and the deletion window's answer (modal
  // result, "Tous supprimer").
  std::function<void(const std::string& Classes, bool ChampLibre1)> AffecterComptes;
  std::function<std::pair<int, bool>(bool ChampLibre2)> DemanderSuppression;

  struct TControles {
    QCheckBox* Gestion;
    QLineEdit* Nom;
    QComboBox* Nature;  // "Texte", "Montant"
    QLabel* LabelDec;
    QComboBox* NbDec;   // "0", "2", "4"
    QCheckBox *Charges, *Produits, *Bilan;
    QPushButton* Affecter;
    QCheckBox *Tous, *Achat, *Vente;
  };
  std::array<TControles, 2> Champs;
  QPushButton *BtnFermer, *BtnSupprimer;
  TValeursChampsLibres Valeurs;

protected:
  void done(int Resultat) override;

private:
  void GestionCliquee(int n);
  void Afficher(int n, const TParamChampLibre& C);
  bool FBloque = false;
};

}  // namespace kel
