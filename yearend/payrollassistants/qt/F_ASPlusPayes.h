// The best-paid persons statement on Qt 6 Widgets, over yearend/payrollassistants/PlusPayes.h: the window
// "Gestion des %d personnes les mieux rémunérées" (the persons by descending total, the space bar including or
// excluding the current one, the statement's vintage and scope), "Créer extra-cpt..." (the values previewed after
// the included count is checked against the scope), "&Récup. sal. ..." (the payroll's persons when the dossier
// has a payroll base of the exercise, else the selection window, then the best ones kept), a person added by name
// or deleted, and "&Cerfa 2067" (the statement "Relevé de frais généraux" previewed from the layout of the typed
// vintage, its groupings computed into TMP_EXTRACPT, the fields typed in its filling window written back as the
// dossier's extra-accounting values). A waiting payroll year-end file is imported at opening. Main thread,
// dossier open.
#pragma once

#include <QButtonGroup>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <functional>
#include <memory>
#include <string>

#include "foundation/KELTypes.h"
#include "ui/qt/KELFormes.h"

namespace kel {

class TFormASDetailPlusPayes;
class TFormSelectSalORI;
class TGenerationES;
class TAttente;
class TModificationFDP;
class TPrevisualisation;

class TFormASPlusPayes : public TKELForm {
  Q_OBJECT
public:
  explicit TFormASPlusPayes(QWidget* Parent = nullptr);
  ~TFormASPlusPayes() override;
  bool AfficherFeuille();
  bool Preparer();
  void Charger();
  // True when the included persons number the scope, or the user goes on anyway.
  bool VerifEnregSelect();
  void CreerExtraComptables();
  // The retrieval: the payroll dossier's persons when the collaborator may open it (else, outside the opening,
  // the warning), the external product's when it has the dossier's base, else the employee selection; then the
  // best ones kept.
  void Recuperer(bool Ouverture = false);
  // The retrieval proper, run by Recuperer in its wait window ("Vérification des données"), whose title then
  // names the payroll read ("Informations Paylora" or "Informations QUIBPaie").
  void RecupererPersonnes(bool Ouverture, TAttente& Attente);
  void Ajouter();
  // The person window in change mode on the current person.
  void Modifier();
  void Supprimer();
  void BasculerInclusion();
  void ChangerPortee(int Id);
  // "&Cerfa 2067": the values brought up to date when asked, the vintage's folder checked, the statement shown.
  void EditerCerfa();
  TPrevisualisation* ApercuCerfa() const { return FApercuCerfa.get(); }
  TModificationFDP* FenetreCerfa() const { return FFenetreCerfa.get(); }
  // Shows the statement (its preview by default).
  std::function<void(TPrevisualisation&)> MontrerCerfa;
  // Runs the instructions of a button of the statement's filling window with the typed vintage and the exercise
  // end; filled at the program's start (the field-action runner lives above this library).
  static std::function<void(TModificationFDP& FDP, const std::string& Action, int32_t Millesime, TDateTime DateFin)> ExecuterActionChamp;

  int32_t FNbEnregPP = 5;
  bool FModeModif = false;
  QTableWidget* Grille;
  QLineEdit* Millesime;
  QButtonGroup* Portee;
  QPushButton *BtnExtra, *BtnRecup, *BtnAjouter, *BtnModifier, *BtnSupprimer, *BtnCerfa, *BtnFermer;
  // Shows the person window (modally by default).
  std::function<void(TFormASDetailPlusPayes&)> MontrerDetail;
  TFormSelectSalORI* Selection;

protected:
  void done(int Resultat) override;
  bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
  bool FChargement = false;
  // The name column takes the width the other columns leave, less 36 pixels (40 under 76), a scroll bar and one.
  void AjusterColonnes();
  std::unique_ptr<TPrevisualisation> FApercuCerfa;
  std::unique_ptr<TModificationFDP> FFenetreCerfa;
  std::unique_ptr<TGenerationES> FGenerationCerfa;
  void PreparerApercuCerfa();
};

}  // namespace kel
