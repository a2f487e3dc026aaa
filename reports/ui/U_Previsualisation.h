// The preview component a report form places on itself: it owns one preview window and forwards to it. A
// caller lists the documents (AjouterEtat), sets the window's events (Moniteur()), then previews, prints or
// writes PDFs. TPrevisualisation adds the report's function code, the document-name mask, the title the
// report is filed under, the registry key of the selection dialog's remembered choices, and the filing and
// mail hand-offs.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dossier/MasqueDocument.h"
#include "reports/ui/U_FormPrev.h"

class QCheckBox;
class QGroupBox;
class QRadioButton;

namespace kel {

class TCustomPrevisualisation {
public:
  TCustomPrevisualisation();
  virtual ~TCustomPrevisualisation();
  TCustomPrevisualisation(const TCustomPrevisualisation&) = delete;
  TCustomPrevisualisation& operator=(const TCustomPrevisualisation&) = delete;

  TFormPrev& Moniteur() { return *FMoniteur; }
  bool Pagination = false;
  void SetAfficherProgression(bool Valeur);

  std::vector<std::string>& ListeEtats() { return FMoniteur->ListeEtats; }
  std::vector<std::string>& NomEtats() { return FMoniteur->NomEtats; }
  // True exactly when no output is fixed in advance; False fixes paper.
  bool ChoixDesEtats() const { return FMoniteur->ChoixAutoImpression.Vide(); }
  void SetChoixDesEtats(bool Valeur);
  TChoixUtilImpression& ChoixAutoImpression() { return FMoniteur->ChoixAutoImpression; }
  // The page view's zoom in percent; -1 fits the page width (reading then gives the percentage computed).
  int Zoom() const;
  void SetZoom(int Valeur);
  bool Impression() const;
  void SetImpression(bool Valeur);
  // Kept for the forms that set it: it has no effect.
  bool PaginerPremierEtat() const { return false; }
  void SetPaginerPremierEtat(bool) {}
  bool PaginerSelection() const;
  // The page view's background (the program's colours, gray by default).
  TColor CouleurDeFond() const { return FCouleurDeFond; }
  void SetCouleurDeFond(TColor Valeur);
  // Where the window keeps its size and place.
  const std::string& RacineBaseRegistre() const { return FMoniteur->RacineBaseRegistre(); }
  void SetRacineBaseRegistre(const std::string& Valeur) { FMoniteur->SetRacineBaseRegistre(Valeur); }
  int NumeroEtat() const { return FMoniteur->NumeroEtat(); }
  // The window's state (normal, maximised, minimised), as the window is shown.
  Qt::WindowStates WindowState() const { return FMoniteur->windowState(); }
  void SetWindowState(Qt::WindowStates Valeur) { FMoniteur->setWindowState(Valeur); }

  void AjouterEtat(const std::string& Libelle, const std::string& Etat);
  void ViderListeEtats() { FMoniteur->ViderListeEtats(); }
  bool ChargerLesEtats() { return FMoniteur->ChargerLesEtats(); }
  void CalculerEtats() { FMoniteur->CalculerEtats(); }
  TResultatImpression Paginer(bool AfficherProgression) { return FMoniteur->Paginer(AfficherProgression); }
  int NumeroPage(int NumeroDoc) const { return FMoniteur->NumeroPage(NumeroDoc); }
  int NbPages(int NumeroDoc) const { return FMoniteur->NbPages(NumeroDoc); }
  void RafraichirApercu() { FMoniteur->RafraichirApercu(); }
  void RafraichirEtats() { FMoniteur->RafraichirEtats(); }
  void Afficher() { FMoniteur->Afficher(); }
  QPushButton* BitBtnAvance(int Index) const { return FMoniteur->BitBtnAvance(Index); }
  TImpressionVRE* LDescEtats(int Idx) { return FMoniteur->ListeImpressionVRE().Elements(Idx).IVRE; }

  virtual bool Executer(bool Afficher);
  bool Previsualiser() { return Executer(true); }
  // riDocImprimes when the documents were loaded and handed to the outputs (not the outputs' own outcome).
  TResultatImpression Imprimer() { return Executer(false) ? riDocImprimes : riRienAImprimer; }
  // Every selected document into the PDF printer's file, or each into its own file of the user's temporary
  // "ExportPDF" folder (emptied first) when dissociated.
  TResultatImpression ImprimerPDF(bool DissocierLesDocuments);

protected:
  bool FAfficherProgression = true;

private:
  TColor FCouleurDeFond = clGray;
  std::unique_ptr<TFormPrev> FMoniteur;
};

class TPrevisualisation : public TCustomPrevisualisation {
public:
  TPrevisualisation();

  TMasqueDocument MasqueDocument;
  int DaaID() const { return FDaaID; }
  std::string FctCode;
  const std::string& TitreEtatGED() const { return FTitreEtatGED; }
  // Also the window's title (the document name proposed, the print job's and the PDF's name).
  void ETitreEtatGED(const std::string& Valeur);

  bool Executer(bool Afficher) override;

  // The document-store options of the selection dialog for a function code (the edition base form's
  // routine by default).
  static std::function<void(const std::string& FctCode, QCheckBox* Ged, QRadioButton* Auto, QGroupBox* Certifier,
                            QRadioButton* Manuel)>
      ConfigurerOptionsGED;
  // Whether the open dossier's record in the firm-client database, read in mobile mode, lacks its address
  // identifier (then nothing can be filed); false when the firm has no such database. The firm-client
  // link's reading by default.
  static std::function<bool()> DossierSansAdresseGED;

private:
  void ClasserEtatGED(const std::string& Fichier, const TChoixUtilImpression& Choix, bool FichierCertifie,
                      bool AfficherMessage);
  void EnvoyerEtatMail(const std::string& EMail, const std::string& Fichier);

  int FDaaID = -1;
  std::string FTitreEtatGED;
};

}  // namespace kel
