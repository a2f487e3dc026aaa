// The update steps of the firm commons' security: the widening of the collaborator and profile codes to ten
// characters (the only step whose failure stops an update), the firm code of the collaborators' dossier
// rights, the scrambling of the stored passwords, an assistant function renamed, the document-management
// function granted to every profile, and the filing masks of the functions.
//
// Apart from the widening, which works on the base being updated, each step connects a database object of
// its own to the commons file of the environment ("C_COMMUN.MDB" in the commons folder), whatever base's
// script names it; whatever engine holds the commons serves.
#pragma once

#include <memory>
#include <string>

#include "data/migration/TExecuterDB.h"

namespace kel {

class TKELDataBase;

// A database object named Alias, connected through InitBDD (no version check, connection errors shown) to
// the file Fichier of the commons folder; InitBDD's errors propagate.
std::unique_ptr<TKELDataBase> ConnecterFichierCommun(const std::string& Alias, const std::string& Fichier = "C_COMMUN.MDB");

// COL_CODE and SECU_CODE widened to ten characters in COLLABORATEUR, DOSSIER_COLLABORATEUR_SECURITE,
// SECURITE and SECURITE_FONCTION (the old columns kept as COL_CODE_4 and SECU_CODE_4), their indexes and
// cascaded relations made again, the security control row reset, a lone "ADMI" collaborator renamed
// "ADMIN" and its null password made empty. Under a safety copy "<base>.savscript": any failure puts the
// file back as it was before the first failed run and raises EErreurMajSecuCol10, which stops the update.
// On a server base the client component makes the structure: the step does nothing there.
class TMajSecuCol10 : public TExecuterDB {
public:
  void Executer() override;
};

// The rights of DOSSIER_COLLABORATEUR_SECURITE without firm code take their collaborator's firm.
class TMajCollaborateur : public TExecuter {
public:
  void Executer() override;
};

// Every stored collaborator password written again in the ordinary scrambled form (one stored in clear is
// scrambled). The passwords never reach the trace.
class TMajMDPCrypter : public TExecuter {
public:
  void Executer() override;
};

// The function "EASS" becomes "CASS" (deleted when "CASS" exists already).
class TModifFctRevUX : public TExecuter {
public:
  void Executer() override;
};

// "TGED" granted to every profile holding a right, "ADMI" and "RIEN" apart.
class TAjouterFonctionTGED : public TExecuter {
public:
  void Executer() override;
};

// The filing masks of 125 functions written into PLAN_CLASSEMENT (a user's own mask replaced) for the
// functions the commons know.
class TMajCodeMasque : public TExecuter {
public:
  void Executer() override;
};

}  // namespace kel
