// The rules of the firm record (a row of the commons table CABINET) that its window applies: the five
// scrambled portal passwords and the PDF key moving between the row and their edits, the saving checks in
// their order, the default declarative follow-up folders, who may be deleted and what a deletion removes, the
// dossier codes other firms working with the client component share, the address fields a country allows, the
// mirror of the commons kept on a MySQL server into their file copy, and the copy of another firm's settings
// (columns box by box, the application parameter row).
//
// The rules work on the firm window's table (any dataset over CABINET, positioned on the firm); firm codes
// reach SQL as quoted literals only.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kel {

class TMemTable;

// The clear texts of the firm's passwords as the window's edits hold them, and its PDF key.
struct TMotsDePasseCabinet {
  std::string JeDeclare, JeDeclarePaie, ASPOne, Sycomore, NetEntreprises, ClePDF;
  bool operator==(const TMotsDePasseCabinet&) const = default;
};

// What the checks read of the running program.
struct TContexteCabinet {
  bool ComptaInstallee = false, PaieInstallee = false;  // the installed applications
  bool TravailCompta = false, TravailPaie = false;      // what the process works as
  std::string RepCommun;                                 // the environment's commons folder
  std::string CodeCabinetEnCours;                        // the open firm
  bool ServeurQuibAccessible = false;                    // the client component's server answered
};

// A refused save: the warning, the tab to bring forward and the control to focus.
struct TRefusCabinet {
  std::string Message, Onglet, Controle;
};

class TRegleCabinet {
public:
  // The clear passwords of the row (unscrambled) and its PDF key trimmed.
  static TMotsDePasseCabinet LireMotsDePasse(const TMemTable& Cabinet);
  // When a column differs from the scrambled text of its edit (or the key from the key edit), puts the row
  // in edit mode and writes all six; true when it did (the caller then posts).
  static bool EcrireMotsDePasse(TMemTable& Cabinet, const TMotsDePasseCabinet& MotsDePasse);

  // The checks run before each post, in their order; the first that fails is returned and the row keeps
  // what was typed. On success CAB_RS is trimmed, an empty CAB_QUIB_CLIENT takes firm "1"'s, and a missing
  // reports folder that a portal needs is created.
  static std::optional<TRefusCabinet> VerifierAvantEnregistrement(TMemTable& Cabinet, const TMotsDePasseCabinet& MotsDePasse,
                                                                  const TContexteCabinet& Contexte);
  // Empty follow-up folders derived from the commons folder (EDI\<firm>\ENVOI and \RECEP beside it) and
  // from each other; the row goes to edit mode before each change.
  static void CompleterRepertoires(TMemTable& Cabinet, const TContexteCabinet& Contexte);

  // Not "1", not the open firm, and without dossiers.
  static bool PeutEtreSupprime(const std::string& Code, const std::string& CodeCabinetEnCours);
  // Deletes the row, then the firm's CABINET_PARAMETRE rows of the accounting commons (opened for the time
  // of it when the process works as payroll), then its LETTRE_MAIL rows.
  static void Supprimer(TMemTable& Cabinet, bool TravailPaie);

  // The lines of the error list for the dossier codes of this firm that other firms working with the
  // client component also use; empty when none.
  static std::vector<std::string> CodesDossiersDupliques(const std::string& Code);

  // The published-dossier rule: at least one dossier of the firm is published on the web platform.
  static bool ADossierPublie(const std::string& Code);
  // The folder as stored for CAB_REP_SAUV: exactly one trailing separator.
  static std::string RepertoireSauvegarde(const std::string& Dossier);

  // The address of a firm abroad (outside every French zone; an empty code is metropolitan France) takes a
  // distribution code and no postcode, one in France the opposite.
  static bool AdresseEtrangere(const std::string& CodePays);
  // Empties the address field the country leaves disabled (the row in edit mode first, only when it holds
  // something).
  static void ViderAdresseInutile(TMemTable& Cabinet);

  // With the commons on a MySQL server, every write made while the firm window is open is mirrored into
  // "C_COMMUN.MDB" of the commons folder; true when the mirror was started (and must be ended).
  static bool DebuterSynchronisationCommuns(const std::string& RepCommun);
  // Never raises: a failure is traced.
  static void FinirSynchronisationCommuns();
};

// The boxes of the duplication window.
struct TBlocsDuplication {
  bool Signaletique = false, Autres = true, JeDeclare = true, Sycomore = true, NetEntreprise = true, ASPOne = true;
};

class TDuplicationCabinet {
public:
  // Copies the source firm's columns (looked up in the commons' CABINET; EGestion "Code cabinet "%s"
  // introuvable !") box by box into the destination row, which is put in edit mode unless editing or
  // inserting. "Signalétique" fills only empty destination columns and never reaches firm "1".
  static void Dupliquer(const std::string& CodeSource, TMemTable& Destination, const TBlocsDuplication& Blocs);
  // Replaces the destination firm's application parameter row on the alias by a copy of the source's; a
  // source without one leaves the destination's as it was.
  static void DupliquerParametre(const std::string& Alias, const std::string& CodeSource, const std::string& CodeDestination);
};

}  // namespace kel
