// The column lists of the grid entry: which columns a journal's entry grid shows, in which order. A list is a
// text of column codes separated by ";". The firm keeps one list per journal nature (CABINET_PARAMETRE,
// "CAB_PAR_SAISIE0" to "CAB_PAR_SAISIE5", DB_C_COMPTA) and a journal may keep its own (JOURNAL.JNL_PAR_SAISIE);
// an empty list inherits: the journal the firm's list of its nature, the firm the default list.
//
// ColonnesSaisieJournal answers the grid entry; TParamSaisie is the state of the settings window "Paramétrage de
// la saisie comptable" without its widgets (the two lists of labels, the moves, the saving), at firm level or
// for one journal. Stored memos lose one trailing NUL. Texts reach SQL as literals. Main thread.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace kel {

struct TParamCol {
  const char* Code;
  const char* Libelle;
  bool Obligatoire;
};
// The 22 columns a list may hold, in the order the window offers them.
const std::array<TParamCol, 22>& ColonnesParametrables();
// The default list.
inline constexpr const char* ColonnesSaisieParDefaut =
    "JNL_CODE;LE_JOUR;ECR_MOIS;ECR_ANNEE;LE_PIECE;CPT_CODE;TVA_CODE;LE_LIB;LE_DEB_ORG;LE_CRE_ORG;LE_QTE;UN_CODE;"
    "ECR_VERIF";

// LE_FACTURE put right after LE_PIECE when the list has LE_PIECE and not LE_FACTURE.
void InsererColonneFacture(std::string& Colonnes);
// "LE_FACTURE;" removed once, or failing that "LE_FACTURE".
void RetirerColonneFacture(std::string& Colonnes);

// The open firm's list of a nature (0 to 5), trimmed; EGestion "Code cabinet "%s" incorrect !" without the firm's
// row.
std::string ColonnesSaisieCabinet(int32_t Nature);
// The effective list of a journal: its own, else the firm's for its nature, else the default; for a purchase or
// sales journal of a dossier that numbers invoices with JNL_NUM_FACT other than "N", LE_FACTURE after LE_PIECE
// (and ColonneFacture set), otherwise without LE_FACTURE. Empty for an unknown journal.
void ColonnesSaisieJournal(const std::string& JnlCode, std::string& Colonnes, bool* ColonneFacture = nullptr);

class TParamSaisie {
public:
  // The journal (trimmed); empty for the firm level.
  void SetJnlCode(const std::string& Code);
  const std::string& JnlCode() const { return FJnlCode; }
  bool NiveauJournal() const { return !FJnlCode.empty(); }
  // The nature shown at firm level (0 to 5); the journal's at journal level once opened.
  int32_t Nature() const { return FNature; }
  bool ColonneFacture() const { return FColonneFacture; }

  // The checks of the opening, then the lists. Journal level: EGestion "Il est impossible d'appeller le
  // paramétrage de la saisie comptable au niveau journal sans avoir un dossier ouvert ! \r\nVeuillez contacter
  // votre revendeur !" without a dossier, "Code journal %s non trouvé !" for an unknown journal.
  void Ouvrir();
  // The lists from the stored settings.
  void Charger();

  // The labels of the columns used, in order, and of the columns available.
  const std::vector<std::string>& Utilises() const { return FUtilises; }
  const std::vector<std::string>& Disponibles() const { return FDisponibles; }
  // The available item at Index to the end of the used list (false when there is none).
  bool Ajouter(int Index);
  // The used item at Index to the end of the available list; false for a mandatory item ("*") or no item.
  bool Retirer(int Index);
  // The used item one place up or down; false ("Déplacement impossible !") at the end or with fewer than two.
  bool Monter(int Index);
  bool Descendre(int Index);

  // The used list as stored: the codes of the labels, LE_JOUR and LE_QTE with their partners, joined by ";".
  std::string TexteListe() const;
  // Stores the shown list (the firm's for the nature shown, or the journal's); see the rules in the source.
  void Enregistrer();
  // The nature combo changed: the list shown is stored for the nature left, the new one is loaded.
  void ChangerNature(int32_t Nature);
  // "Valeur par défaut": the default list stored for the nature or journal shown, and the lists reloaded.
  void RetablirParDefaut();

private:
  void Remplir(const std::string& Colonnes);
  std::string FJnlCode;
  int32_t FNature = 0;
  bool FColonneFacture = false;
  std::vector<std::string> FUtilises, FDisponibles;
};

}  // namespace kel
