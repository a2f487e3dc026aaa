// The rules of the firm's accounting parameters window (the open firm's CABINET_PARAMETRE row and the
// application-wide bank-statement switches): the automatic-posting threshold (75 to 100), the scrambled
// VAT-collection password, the classification plans cleared, the OGA fields' visibility, and the closing
// steps that run whatever the button: the abbreviated labels copied into the dossier's web copy, the bank
// switches stored.
#pragma once

#include <string>

namespace kel {

class TMemTable;
class TKELDataBase;

// What the window hands to its closing steps.
struct TFermetureParametresCabinet {
  std::string MasqueSaisi, MasqueOuverture;  // the entry-label mask typed, and as it was at opening
  std::string MotDePasseScrap;               // the password edit's clear text
  std::string CompteVentilation;             // the account edit's text
  bool DesactiverDoublons = false, DesactiverAffectation = false;
  TKELDataBase* Web = nullptr;               // the open dossier's web copy when connected, else none
};

class TRegleParametresCabinet {
public:
  static constexpr const char* MessageSeuil = "Le seuil d'intégration automatique doit être compris entre 75% et 100%";

  // The threshold edit's value: its integer, 0 when it does not read as one.
  static int Seuil(const std::string& Texte);
  // Leaving the edit: refused outside 75 to 100.
  static bool SeuilRefuseEnSortie(const std::string& Texte);
  // Closing: refused below 75 only while the edit is enabled (automatic posting ticked), above 100 always.
  static bool SeuilRefuseALaFermeture(bool SeuilActif, const std::string& Texte);

  // The OGA number and date are shown for an OGA, or a firm with a conventioned reviewer.
  static bool OGAVisible(const std::string& TypeCabinet, bool ViseurConventionne);

  // Writes CAB_MDP_SCRAP scrambled when the clear text differs from the stored one's; true when written.
  static bool EcrireMotDePasseScrap(TMemTable& CabinetParametre, const std::string& Clair);
  static std::string LireMotDePasseScrap(const TMemTable& CabinetParametre);
  // "Supprimer" of a classification plan (suffix "_AC", "_VE", "_FEC" or "_SAUVE"): id -1 and an empty path.
  static void ViderPlanClassement(TMemTable& CabinetParametre, const std::string& Suffixe);

  // The single row of the web copy's LIBELLE_ABREGE replaced by LIB_ABR_0 to 9 from CAB_LA0 to 9, in one
  // write block (a failed insert keeps the former row). Nothing when the copy holds no such table.
  static void CopierLibellesAbregesWeb(TKELDataBase& Web, const TMemTable& CabinetParametre);
  // The closing steps, run whatever button closed the window ("A&nnuler" cancels the pending edits first): a
  // changed mask written, the firm row's password and account written when it is being edited and posted,
  // PARAMETRAGE posted, the web copy's abbreviated labels, the bank switches.
  static void Fermer(TMemTable& CabinetParametre, TMemTable* Parametrage, const TFermetureParametresCabinet& Fermeture);
  // The two application-wide bank-statement switches, for every firm.
  static void EcrireOptionsBanque(bool DesactiverDoublons, bool DesactiverAffectation);
};

}  // namespace kel
