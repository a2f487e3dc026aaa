// What the fixed-asset editions' selection windows share on Qt 6 Widgets: the four ranges (assets, accounts,
// groupings, sections), each a "Tous"/"Toutes" box, two edits and their "..." choosers, driven as the selection
// bounds say (ticked: emptied and disabled; unticked: the register's lowest and highest values); the account
// edits over the chart's fixed-asset accounts; the selection's codes in a document mask; and the checks that
// the register holds disposals and assets; the preview, print and close buttons. Main thread only.
#pragma once

#include <QCheckBox>
#include <QLineEdit>
#include <QToolButton>

#include <functional>
#include <memory>
#include <string>

#include "assets/editions/ListeImmosNPCI.h"
#include "data/memtable/MemTable.h"
#include "foundation/KelMessageDlg.h"
#include "reports/U_ImpressionVRE.h"
#include "ui/qt/TFicheBDD.h"

class QGridLayout;
class QHBoxLayout;
class QPushButton;

namespace kel {

class TBoutonImprimer;
class TMasqueDocument;
class TQuickRep;

class TFicheSelectionImmo : public TFicheBDD {
public:
  explicit TFicheSelectionImmo(QWidget* Parent = nullptr);
  ~TFicheSelectionImmo() override;

  QCheckBox *CheckBoxToutesImmos = nullptr, *CheckBoxTousComptes = nullptr, *CheckBoxTousRegs = nullptr,
            *CheckBoxTousSecs = nullptr;
  QLineEdit *EditImmoDeb = nullptr, *EditImmoFin = nullptr, *EditCompteDeb = nullptr, *EditCompteFin = nullptr,
            *EditRegDeb = nullptr, *EditRegFin = nullptr, *EditSecDeb = nullptr, *EditSecFin = nullptr;
  QToolButton *BoutonImmoDeb = nullptr, *BoutonImmoFin = nullptr, *BoutonCompteDeb = nullptr,
              *BoutonCompteFin = nullptr, *BoutonRegDeb = nullptr, *BoutonRegFin = nullptr, *BoutonSecDeb = nullptr,
              *BoutonSecFin = nullptr;

protected:
  // The captions of the four rows (assets, accounts, groupings, sections): the two edits' labels and the box.
  struct TLibellesPlages {
    const char* Debut[4];
    const char* Fin[4];
    const char* Case[4];
    // The choosers titled "... Début" / "... Fin" rather than "... début" / "... fin".
    bool TitresCapitalises = false;
  };
  // The captions most windows give the rows: the edits' labels without or with a closing full stop.
  static const TLibellesPlages LibellesPlages, LibellesPlagesPoint;
  // The four rows into G, their widgets children of Parent: the box first (CaseEnTete) or last; the boxes and
  // the choosers connected, the assets' chooser over RequeteImmos.
  void ConstruirePlages(QWidget* Parent, QGridLayout* G, const TLibellesPlages& Libelles, bool CaseEnTete,
                        const char* RequeteImmos);
  // Every box ticked (the ranges emptied and disabled), the account edits' incremental search as the dossier sets it.
  void InitialiserPlages();
  // The four ranges as the boxes and edits give them (the edits trimmed).
  void LirePlages(TSelectionListeImmos& S) const;
  // A selection of the four ranges alone.
  TSelectionListeImmos Plages() const {
    TSelectionListeImmos s;
    LirePlages(s);
    return s;
  }
  // The caller's asset bounds: the assets' box unticked, the edits enabled and given them.
  void PoserBornesImmo(const std::string& Deb, const std::string& Fin);
  // The selection's bounds in a document mask (each edit, or the register's bound when it is empty), the
  // acquisition or disposal dates from the two date edits (the register's bounds without edits).
  void AjouterBornesMasque(TMasqueDocument& M, const QLineEdit* DateDeb, const QLineEdit* DateFin) const;
  // The document's name the dossier's mask Code gives (Defaut when it gives none), M holding the exercise's start
  // and Fin as "DATE_DEB" and "DATE_FIN", then the selection's bounds as AjouterBornesMasque adds them.
  std::string NomDocumentEdition(TMasqueDocument& M, const std::string& Fin, const QLineEdit* DateDeb,
                                 const QLineEdit* DateFin, const char* Code, const std::string& Defaut) const;
  // False, after its message when Messages and closing the window, when the register holds no disposal or no asset.
  bool RegistreEditable(bool Messages);
  // Always false: when Messages, Message shown and the window closed (a launch refused).
  bool Refuser(bool Messages, const char* Message, TMsgDlgType Type = mtWarning);
  // The window's three buttons, its children: "&Aperçu" (the default one), "&Fermer" and the print button; their
  // row, right-aligned: preview, print, close.
  QHBoxLayout* ConstruireBoutons(QPushButton*& Apercu, QPushButton*& Fermer, TBoutonImprimer*& Imprimer);
  // Preview and print run Lancer (an error shown, the window kept); the print then takes Rapport's report when
  // Lancer prepared it, none otherwise.
  void ConnecterBoutons(QPushButton* Apercu, TBoutonImprimer* Imprimer, std::function<bool(TDestinationImpression)> Lancer,
                        std::function<TQuickRep*()> Rapport);

private:
  void Plage(int Rang);
  void Choisir(QLineEdit* Edit, int32_t Genre, const std::string& Titre);
  std::string FRequeteImmos;
  std::unique_ptr<TMemTable> FImmosChoix;
};

}  // namespace kel
