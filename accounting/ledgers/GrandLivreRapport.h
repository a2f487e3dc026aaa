// The print half of the general ledger: the band report over the work table TMP_EDITIONGL (page header,
// groups by category, by class or cycle and by account, one band per row with the running balance and the
// chosen last column, totals of account, class or cycle and category, page footer), the notes, points in
// suspense and document names printed inside each account, and the spreadsheet file of the preview's button.
// Every run of the report (each preview, each print) sets the running amounts to zero again.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

class TEditionGrandLivre;
class TKELQuery;
class TQuickRep;
class TQRCustomBand;
class TQRGroup;
class TQRLabel;
class TQRMemo;
class TQRPrintable;

class TRapportGrandLivre {
public:
  explicit TRapportGrandLivre(TEditionGrandLivre& Edition);
  ~TRapportGrandLivre();
  TRapportGrandLivre(const TRapportGrandLivre&) = delete;
  TRapportGrandLivre& operator=(const TRapportGrandLivre&) = delete;

  TQuickRep& QuickRep() { return *FRapport; }
  // The work table in its print order as the spreadsheet file of the preview; the path, empty when the file
  // could not be written (the user was told).
  std::string ExporterCSV();
  // Column shift of the set-up, in form units (96 per inch).
  void DecalerColonnes(int32_t a, int32_t b);

private:
  struct TLigneLue;
  struct TNote;
  void Construire();
  void AvantImpression();
  void Entete(TQRCustomBand& Bande);
  void LireLigne(TLigneLue& L) const;
  bool CompteAffiche(const TLigneLue& L) const;
  bool DernierePasse(const TLigneLue& L) const;
  void ChargerNotes();
  void SectionsNotes(const std::string& Compte);
  bool ExisteDocument(const std::string& Compte, bool Permanents) const;
  std::string NomsDocuments(const std::string& Compte, bool Permanents) const;
  std::string DernierColonne(const TLigneLue& L);
  std::string ChampLibre(const TLigneLue& L, int Numero) const;
  // The theme's icon of that index for the note rows, asked once per run.
  const std::string& IconeNote(int32_t Indice);

  TEditionGrandLivre& FEdition;
  std::unique_ptr<TQuickRep> FRapport;
  std::unique_ptr<TKELQuery> FTable;
  std::unique_ptr<TLigneLue> FCourante, FPrecedente;
  // Running amounts of one run.
  Currency SoldeProgressif, SoldeProgressifMensuel, TotDeb, TotCre, TotClasseDeb, TotClasseCre, TotClasseSolde,
      TotReportDeb, TotReportCre, TotMouvDeb, TotMouvCre, TotGLDeb, TotGLCre;
  std::string CptCode, LabeldeTotal, FDernierCol;
  int32_t AnneeLigneAnterieur = 0, MoisLigneAnterieur = 0;
  // The loaded notes of the run, by kind (0 permanent, 1 suspense, 2 ordinary, 3 calculation).
  std::vector<std::vector<TNote>> FNotes;
  bool FNotesCalculChargees = false;
  bool FAccesRestreint = false;
  std::map<int32_t, std::string> FIcones;

  // The bands and printables the handlers drive.
  TQRCustomBand *FEntete = nullptr, *FDetail = nullptr, *FPied1 = nullptr, *FPied2 = nullptr, *FPied3 = nullptr;
  TQRGroup *FGroupeCategories = nullptr, *FGroupeClasse = nullptr, *FGroupeCompte = nullptr;
  TQRCustomBand *FBandeDocPerma = nullptr, *FBandeDocAnnuel = nullptr, *FBandeNoteLigne = nullptr;
  TQRCustomBand* FBandesNotes[4] = {nullptr, nullptr, nullptr, nullptr};
  TQRCustomBand* FBandeTotalCalcul = nullptr;
  TQRLabel *FCaptionCompte = nullptr, *FSuiteCompte = nullptr, *FSuiteLibelle = nullptr, *FSuite = nullptr;
  TQRLabel *FEnteteDernCol = nullptr, *FTitre = nullptr;
  // Printables placed by DecalerColonnes: (element, base x, shifted by a (headings) or by b).
  struct TPlace {
    TQRPrintable* Element;
    double X;
    bool ParA;
  };
  std::vector<TPlace> FPlaces;
  TQRPrintable* FLibelleLigne = nullptr;
  // The free fields of the last column, one above the other; right-aligned for an amount field.
  TQRLabel *FLibre1 = nullptr, *FLibre2 = nullptr;
  TQRPrintable* FSeparateurDernCol[4] = {nullptr, nullptr, nullptr, nullptr};
  std::string FTotalCalcul;
};

}  // namespace kel
