// The tax payment file (EDI-Paiement) written from the values of the EDI-Paiement window, held here without
// widgets: the kind of declaration and what it sets (form, declaration code, period, forms year, reference),
// the file's name, the sender's reference of the day, the message reference, the envelope of a direct or a
// partner filing (UNA, UNB, UNG, UNH, UNT, UNE, UNZ), the message header with its parties and their checks,
// the identification zones with up to three bank debits, the form zones of the paid form (the kind's
// key/value table and the layouts' calculation fields, mapped by PARAMETRE_TDFC of DB_C_PLAQVR) and the
// AUTACK group of a direct filing to the tax administration.
//
// The window (or the unattended run) fills the public fields before GenererFichierEDIPAYE, the clock and the
// sender's references included. Problems found in the data are control messages (ListeErreursEDI; an error sets
// ErreurFichier): the file is still written whole. A layout that cannot be loaded, a calculation that fails in
// the carried values' pass, database and file failures raise and end the generation, the file closed.
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "edi/SegmentsEDI.h"
#include "foundation/KELTypes.h"

namespace kel {

class TGenerationEDIPaiement {
public:
  // ---- The kind of declaration -------------------------------------------------------------------------------------
  // "AC", "DEF", "IS", "ISS", "RCI", "TS", "TSS", "RCM", "TGAPA", "TGAPD", "TVVI", "TIC", "PIM"; dates "dd/mm/yyyy".
  std::string TypGen, DateGen, DateDeb, DateFin;
  int32_t NumAc = 0, MilEtat = 0;
  std::string Cerfa2777 = "2777", TICPeriodicite;
  bool PremierEx = false;
  // The dossier has stopped its activity (DOS_ARRET_ACTIVITE above 0).
  bool Cessation = false;
  // Set by DefinirType from the kind.
  std::string CerfaGen, CerfaLib, TDecl, CaractereRemplace, TypeReference, ReferenceParDefaut, NumRelease;
  int32_t MilEnCoursEtat = 0, AnPer = 0, MoPer = 0, JoPer = 0;
  // What the kind sets (DateGen's month may change: "ISS" on a 31 December end, "TVVI"); an unknown kind raises.
  void DefinirType();
  // The newest forms year (next year, this year, last year) whose folder of the statements holds the layout,
  // else one year less than last year.
  int32_t MillesimeEtats(const std::string& Layout) const;

  // ---- Sending identification and the window's values -------------------------------------------------------------
  std::string AliasTDFC, CAB_AGREMENT_DGI, NOM_EDITEUR_TDFC, NOM_LOGICIEL, VERSION_LOG, NUMERO_AGREMENT_TDFC;
  std::string DGIDossier, OGADossier, OGANumAdh;
  std::string EditRefFiscale, EditRefSysteme, EditRefEmet, EditCheminCreation;
  std::string RepertoireTemporaire, RepertoireEtats;
  TDateTime DateEchange = 0;
  bool CheckBoxESSAI = false, CheckBoxDestDGI = true, CheckBoxDestOGA = false;
  int32_t RadioGroupSIGNE = 0;  // 0 "Signé", 1 "Non-signé"
  // The debits: bank codes (0: none chosen), amounts, the boxes of accounts 2 and 3.
  int32_t EditIntBqe1 = 0, EditIntBqe2 = 0, EditIntBqe3 = 0;
  Currency EditMonnaieRestantDu, EditMonnaiePrel2, EditMonnaiePrel3;
  bool CheckBox2ndCpte = false, CheckBox3emeCpte = false;
  // The TGAP refund account: frame shown, "Compte pour la demande de remboursement" ticked, its bank.
  bool AfficheRBST_TGAP = false, CheckBoxRbtTGAP = false;
  int32_t EditBqeRbtTGAP = 0;
  std::function<TDateTime()> Horloge;
  // The wait window's title and text while the file is written: the window fills them around its wait window,
  // an unattended run leaves them empty.
  std::function<void(const std::string& Titre)> SurTitreAttente;
  std::function<void(const std::string& Texte)> SurTexteAttente;

  // ---- Results --------------------------------------------------------------------------------------------------------
  std::string NomFic, NomFicComplet, NomFicFinal, NumeroDocument;
  TListeMessagesEDI ListeErreursEDI;
  bool ErreurFichier = false;

  // The DGI is ticked and its recipient's sending is direct (DEST_TYPE_ENVOI "D").
  bool EnvoiDirectDGI() const;
  // The sender's reference of a generation: last digit of the year, day of the year, number of the day.
  static std::string ReferenceEmetteurDuJour(TDateTime Jour, TDateTime DateCompteur, int32_t NumeroDuJour);
  // The file name of the dossier's folder, date, reference and kind, "/" removed.
  static std::string NomFichier(const std::string& Repertoire, const std::string& DateGen, const std::string& Reference,
                                const std::string& TypGen);
  // NomFic, NomFicComplet (temporary folder) and NomFicFinal (creation folder).
  void PreparerNomsFichier();
  std::string ConstruireReferenceMessage() const;
  // The date whose year and month are the due period of zone KF.
  TDateTime DateEcheance() const;
  std::string ReferencePaiement() const;
  // Writes NomFicComplet.
  void GenererFichierEDIPAYE();

  // ---- Form zones -----------------------------------------------------------------------------------------------------
  // The zones of the paid form after the identification zones (NumeroZone and NbSegments go on from them).
  void GenererCorpsDeclaration(std::string& Sortie, int32_t& NbSegments, int32_t& NumeroZone);
  // The text value of a zone.
  std::string ValeurZone(const std::string& Nature, const std::string& CodeRegroupement) const;
  bool ZoneTGAPForcee(const std::string& CodeZone) const;
  // The EDI_CODE of the row of code list "EDI_" + NomListe (TI1 or TI2 of form 2746) whose EDI_LIB is like the
  // label; empty when none.
  static std::string CodeEDIDeLibelle(const std::string& Libelle, const std::string& NomListe);
  static bool EstZoneAPayer(const std::string& CodeRegroupement, const std::string& Nature, const std::string& Formulaire);
  // The key/value rows of the kind (code, value, text) and the layout's calculation fields (code, value).
  std::map<std::string, std::pair<std::string, std::string>> ListeReg;
  std::map<std::string, std::string> ListeCalcul;

  void AjouterErreurEDI(const std::string& Contexte, const std::string& Texte, const std::string& Valeur = "",
                        TTypeMessageEDI Type = tmErreur);

private:
  std::map<std::string, std::string> FFormules;
  std::set<std::string> FEnCours;
  mutable long long FDerniereReference = -1;
  std::set<std::string> FZonesTestees;
  TDateTime Maintenant() const;
  void EcrireSequenceIndicateur(std::string& Sortie, int32_t& NbSegments, int32_t& NumeroZone,
                                const std::string& Formulaire, int32_t Ligne, const std::string& Zone,
                                const std::string& Balise) const;
  void GenererEnteteMessage(std::string& Sortie, int32_t& NbSegments);
  void GenererIdentificationDeclaration(std::string& Sortie, int32_t& NbSegments, int32_t& NumeroZone);
  std::string GenererAUTACK() const;
  void ChargerListeReg();
  void ChargerCalculsFormulaire(const std::string& Layout);
  std::string CalculerChamp(const std::string& Code);
  std::string ListeElementsZone(const std::string& Etat, const std::string& CodeZone, const std::string& Balise);
  std::string Remplace(const std::string& Code) const;
  static std::string ColonneTexte(const std::string& TypGen);
  static std::string LibelleElement(const std::string& Code);

  // The dossier's name as the declarant's.
  static std::string NomDossierEDI();
  std::string LayoutFormulaire() const { return CerfaGen == "2777" ? "2777C" : CerfaGen; }
};

}  // namespace kel
