// Lettering of an account's entry lines in the open dossier: the lettering code sequence, and TLettrage, the
// engine that letters and unletters the lines of one account (LIGNE_ECRITURE: LE_LET the code, LE_DATE_LET
// the lettering date, LE_LET_PARTIEL a partial lettering, LE_LETP1 a lettering made in exercise N+1).
//
// Every operation writes straight into the dossier database "DB_D_COMPTA" and only touches the lines of the
// engine's account; codes reach SQL as Jet literals. Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "foundation/KELTypes.h"

namespace kel {

class TKELTable;

// Line code -> lettering date.
using TDictionnaireLeCodeDateLet = std::map<int32_t, TDateTime>;

// The code after Code, in upper case: empty or "ZZZZ" gives "A"; otherwise the last character is raised by
// one, each trailing "Z" becoming "A" and carrying to the character before; a code made only of "Z" grows
// by one letter ("Z" gives "AA", "ZZZ" "AAAA"). More than four characters raise EGestion "Le numéro de
// lettrage doit avoir entre 0 et 4 caractères !".
std::string LettrageSuivant(const std::string& Code);

class TLettrage {
public:
  // The engine of one account, with the tolerance and counterpart code of the automatic lettering, and the
  // end date of the lines considered (0: no end; it bounds the N+1 mark).
  explicit TLettrage(std::string Compte, Currency Tolerance = Currency(), std::string CodeContrepartie = "",
                     TDateTime DateFin = 0);

  const std::string& Compte() const { return FCompte; }
  Currency Seuil() const { return FTolerance; }
  const std::string& CodeContrepartie() const { return FCodeContrepartie; }

  // The account's last code handed out (CPT_DER_LET). EGestion "Compte "%s" non trouvé !" for an account
  // that is not in the data module's COMPTE table.
  std::string DernierLettrage() const;
  // Hands out the account's next code: CPT_DER_LET := LettrageSuivant of it, CPT_NIV_REL := 0; the new code.
  std::string IncDernierLettrage();

  // Full lettering of the lines (line code -> date) under a new code, dated at the latest of the given
  // dates; the code is handed out even for an empty list, which writes nothing else. A counterpart amount
  // other than 0 asks for a counterpart entry, which this build cannot post: EGestion, nothing written.
  // Returns the code.
  std::string LettrerLignes(const TDictionnaireLeCodeDateLet& Lignes, Currency SommeContrepartie = Currency());
  // Partial lettering under CodeLettre (CPT_DER_LET unchanged), or under a new code when it is empty; the
  // group becomes a full lettering, dated at its latest line, once it holds two lines or more that balance.
  void LettrerLignesPartiel(const TDictionnaireLeCodeDateLet& Lignes, const std::string& CodeLettre);

  // Unletters the given lines: no code, no partial, N+1 or date mark.
  void DelettrerLignes(const TDictionnaireLeCodeDateLet& Lignes);
  // Takes one line out of its lettering. With partial lettering allowed, the account's partial groups are
  // then tidied: a group left with one line is dissolved, a group that balances becomes a full lettering,
  // and the N+1 mark stays only on groups that still hold a line after the end of exercise N.
  void DelettrerLignePartiel(int32_t LeCode);
  // Unletters the whole groups of the account whose codes Groupe lists (separated by ";"); CPT_DER_LET is
  // kept. An empty Groupe does nothing. Rafraichir refreshes the data module's line table afterwards.
  void DelettrerGroupe(const std::string& Groupe, bool Rafraichir);

private:
  // The account's row in the data module's COMPTE table (EGestion when missing).
  TKELTable& LigneCompte() const;
  // "(CPT_CODE = ...)" on the engine's account (Prefixe "TABLE" qualifies the column); Exception "Aucun
  // compte n'a été indiqué !" without an account.
  std::string ConditionCompte(const std::string& Prefixe) const;
  // The writer of every lettering and unlettering (Code empty); the data module's line table is refreshed
  // at the end, also after an error.
  void Ecrire(const TDictionnaireLeCodeDateLet& Lignes, const std::string& Code, bool Partiel, bool CodeExistant);
  // A partial group that balances becomes a full lettering dated Date.
  void Completer(const std::string& Code, TDateTime Date);

  std::string FCompte;
  Currency FTolerance;
  std::string FCodeContrepartie;
  TDateTime FDateFin;
};

}  // namespace kel
