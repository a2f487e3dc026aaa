// The section search windows on Qt 6 Widgets, one section per level picked: "Recherche de section analytique"
// shows a hierarchical dossier's sections as a tree, "Recherche de section analytique non hierarchisée" one
// list per level of a non-hierarchical dossier. The caller takes the component that fits the dossier
// (AnalytiqueHierarchique) and reads the codes back. DatabaseName names the dossier searched (empty: the open
// one); with Detail the choice must reach the deepest level. Main thread only.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>

#include <array>
#include <string>
#include <vector>

#include "ui/qt/EditListe.h"
#include "ui/qt/TFicheBDD.h"

namespace kel {

class TFormRechSectionAna : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormRechSectionAna(QWidget* Parent = nullptr);

  // Shows the window modally on the given codes; true on OK, the codes then those chosen.
  bool AfficherFeuille(const std::string& Niveau1, const std::string& Niveau2, const std::string& Niveau3,
                       bool SelectDetail, const std::string& NomDataBase);

  std::string N1, N2, N3;
  int32_t NombreNiveaux() const { return FNiveaux; }

  std::array<QLabel*, 3> Libelles;
  std::array<TEditListe*, 3> Listes;
  QPushButton* BitBtnEffacer;
  QTreeWidget* Arbre;
  QPushButton *BitBtnDevelopper, *BitBtnReplier, *BitBtnOK, *BitBtnAnnuler;

  void BitBtnOKClick();

protected:
  bool eventFilter(QObject* Objet, QEvent* Evenement) override;

private:
  void ConstruireArbre();
  void ListeChange();
  void RemplirCodes(int Niveau);
  void QuitterListe(int Niveau);
  void ArbreSelection();
  std::string Base() const;

  struct TSectionLue {
    std::string N1, N2, N3, Lib;
  };
  // The sections read at opening, in key order.
  std::vector<TSectionLue> FSections;
  bool FDetail = false;
  std::string FAlias;
  int32_t FNiveaux = 0;
  bool FSuspendu = false;
};

class TFormRechSectionAnaNonHierarchique : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormRechSectionAnaNonHierarchique(QWidget* Parent = nullptr);

  bool AfficherFeuille(const std::string& Niveau1, const std::string& Niveau2, const std::string& Niveau3,
                       bool SelectDetail, const std::string& NomDataBase);

  std::string N1, N2, N3;
  // The grid of a level; "Le niveau d'analytique n'est pas correct." for a level other than 1 to 3.
  QTableWidget& GrilleNiveau(int Niveau) const;

  std::array<QLabel*, 3> Libelles;
  std::array<TEditListe*, 3> Listes;
  std::array<QGroupBox*, 3> Groupes;
  std::array<QTableWidget*, 3> Grilles;
  QPushButton *BitBtnEffacer, *BitBtnOK, *BitBtnAnnuler;

  void BitBtnOKClick();
  // The current row of a level's grid (a click, or a move by the keys while the grid has the focus): its code in
  // that level's list. EGestion "Compte "%s" non trouvé !" for a code no section of the level has (the grid
  // shows it, the window stays open).
  void GrilleClick(int Niveau);

protected:
  bool eventFilter(QObject* Objet, QEvent* Evenement) override;

private:
  void Charger();
  void ListeChange(int Niveau);
  void SuivreLigne(int Niveau);

  bool FDetail = false;
  std::string FAlias;
  int32_t FNiveaux = 0;
  bool FSuspendu = false;
  std::array<bool, 3> FLigneSuivie{};  // the mouse press in progress moved the grid's row
};

// The components callers keep: the codes in and out, the dossier searched, the deepest level required.
class TRechSectionAna {
public:
  std::string N1, N2, N3, DatabaseName;
  bool Detail = false;
  // The window run on the codes; the codes read back whatever the outcome; true on OK.
  bool Executer();
};

class TRechSectionAnaNonHierarchique {
public:
  std::string N1, N2, N3, DatabaseName;
  bool Detail = false;
  bool Executer();
};

// A distribution key chosen in the record chooser (the automatic ones alone when asked): true with its code
// and CR_AUTO, false on cancel or when there is none.
bool ChoisirCleRepartition(bool AutomatiquesSeules, const std::string& Titre, std::string& Code, bool& Automatique);

}  // namespace kel
