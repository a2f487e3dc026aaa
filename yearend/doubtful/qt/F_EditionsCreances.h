// The doubtful receivables' statements on Qt: their base (TEditionCreance: the customers to print, the print file
// built in DB_TEMP under the print's table), the customer sheets (TFormEditionFicheClientDouteux, a page per
// customer), the irrecoverable receivables, the effect on the result, the unpaid invoices of the irrecoverable
// customers (a page each, with an edition date), the table of the receivables and their provisions, and the
// extra-accounting figures; the selection window of the
// range of customers and of the edition date (TFormSelEditionCreance); the integration classes that put the
// statements into the revision prints. Qt 6 Widgets, main thread.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "reports/U_ImpressionVRE.h"
#include "reports/U_MoteurImpression.h"
#include "reports/U_QuickRep.h"
#include "reports/qt/ImpressionVREQt.h"
#include "reports/ui/U_FicheBDDEdition.h"
#include "ui/qt/TFicheBDD.h"
#include "yearend/doubtful/EditionsCreances.h"
#include "yearend/framework/IQRFeuilleAssistant.h"

namespace kel {

class TEditionCreance : public TFicheBDDEdition {
  Q_OBJECT
public:
  TEditionCreance(const std::string& NomTable, QWidget* Parent = nullptr);
  ~TEditionCreance() override;
  std::vector<int32_t> ListeTiers;
  TDateTime DateEdition = 0;
  std::string TableTmpListe;
  // Every listed customer, the edition date today.
  void ChargerListeTiers();
  // Builds the print file of ListeTiers and reads it; true when it has a row.
  virtual bool Construire();
  // Construire; false, after "Il n'y a aucune donnée à imprimer !", when there is nothing to print.
  virtual bool ActiverImpression();
  virtual bool AfficherLaDate() const { return false; }
  TQuickRep& Rapport() { return FRapport; }
  const std::string& NomTable() const { return FNomTable; }

protected:
  // Reads the print file into the print's rows.
  virtual void Charger() = 0;
  void AjouterEntete(double Largeur, const std::string& Titre);
  TQuickRep FRapport;
  std::string FNomTable;
};

class TFormEditionFicheClientDouteux : public TEditionCreance {
  Q_OBJECT
public:
  explicit TFormEditionFicheClientDouteux(QWidget* Parent = nullptr);
  const std::vector<TFicheCreance>& Fiches() const { return FFiches; }

protected:
  void Charger() override;

private:
  std::vector<TFicheCreance> FFiches;
  int FFiche = -1;
};

class TFormEditionCreancesIrrecouvrables : public TEditionCreance {
  Q_OBJECT
public:
  explicit TFormEditionCreancesIrrecouvrables(QWidget* Parent = nullptr);

protected:
  void Charger() override;

private:
  std::vector<TLigneIrrecouvrable> FLignes;
  Currency FTotalTTC, FTotalHT;
  int FLigne = -1;
};

class TFormEditionIncidenceResultat : public TEditionCreance {
  Q_OBJECT
public:
  explicit TFormEditionIncidenceResultat(QWidget* Parent = nullptr);

protected:
  void Charger() override;

private:
  std::vector<TLigneIncidence> FLignes;
  TLigneIncidence FTotal;
  int FLigne = -1;
};

class TFormEditionAsRecapFactureImpaye : public TEditionCreance {
  Q_OBJECT
public:
  explicit TFormEditionAsRecapFactureImpaye(QWidget* Parent = nullptr);
  bool AfficherLaDate() const override { return true; }

protected:
  void Charger() override;

private:
  std::vector<TRecapFactures> FRecaps;
  int FRecap = -1;
};

// The table reads TMP_TABLEAU_CREANCE, built for the accounts of the first and last third party of ListeTiers.
class TFormEditionTableauCreance : public TEditionCreance {
  Q_OBJECT
public:
  explicit TFormEditionTableauCreance(QWidget* Parent = nullptr);
  // From the account of the first third party of ListeTiers to the last's (empty bounds without one).
  bool Construire() override;
  // False, after "Il n'y a aucune donnée à imprimer !", without third party or without row.
  bool ActiverImpression() override;
  const TTableauCreances& Tableau() const { return FTableau; }

protected:
  void Charger() override;

private:
  TTableauCreances FTableau;
  int FLigne = -1;
};

// The provisions' allowance and reversal for the tax forms, from every receivable; nothing to build.
class TFormEditionDouteuxExtraComptable : public TEditionCreance {
  Q_OBJECT
public:
  explicit TFormEditionDouteuxExtraComptable(QWidget* Parent = nullptr);
  bool ActiverImpression() override;

protected:
  void Charger() override;

private:
  Currency FDotation, FReprise;
};

// "Edition créance": the range of customers (accounts of the list of doubtful customers, the third party of each
// end), and the edition date when the print takes one.
class TFormSelEditionCreance : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormSelEditionCreance(QWidget* Parent = nullptr);
  ~TFormSelEditionCreance() override;
  // True when closed by "&Aperçu" or "&Imprimer...".
  bool AfficherFeuille(bool AffDateEdition);
  TDateTime GetDateEdition() const;
  std::vector<int32_t> FListeTiers;
  int FDestinationImpression = 4;  // 4 preview, 1 printer
  int32_t TiersDeb = -1, TiersFin = -1;

  QLineEdit *EditCompteDebut, *EditCompteFin, *EditDate;
  QLabel *LabelDebut, *LabelFin;
  QWidget* GroupeDate;
  QPushButton *BtnDebut, *BtnFin, *BtnFermer, *BtnApercu, *BtnImprimer;

protected:
  void showEvent(QShowEvent* Event) override;

private:
  void CompteTape(bool Fin);
  void Choisir(bool Fin);
  void Valider(int Destination);
  std::vector<TTiersSelection> FListe;
  bool FAfficherDateEdition = false;
};

// Selection, then preview (or print) of the statement; nothing when cancelled or with nothing to print. The
// selection window is Parent's own, made at its first print and kept for the next ones.
void LancerEditionCreance(TEditionCreance& Edition, QWidget* Parent);

class TIQRAsDouteux : public TIQRFeuilleAssistant<TEditionCreance, PagesQuickRep> {
public:
  TIQRAsDouteux(std::string Classe, std::function<std::unique_ptr<TEditionCreance>()> Fabrique, std::string Titre);
  ~TIQRAsDouteux() override;
  std::string ClassName() const override { return FClasse; }
  void Preparer() override;
  TOrientationImpression OrientationEdition() const override { return FPaysage ? poLandscape : poPortrait; }
  std::string TitreEdition() const override { return FTitre; }
  bool FPaysage = false;

private:
  std::string FClasse, FTitre;
  std::function<std::unique_ptr<TEditionCreance>()> FFabrique;
};

// TIQRAsDouteuxFicheClient, TIQRAsDouteuxIncidenceResultat, TIQRAsDouteuxCreancesIrrecouvrables,
// TIQRAsDouteuxRecapFactureImpaye and TIQRAsDouteuxTableauCreance.
void EnregistrerEditionsCreances();

}  // namespace kel
