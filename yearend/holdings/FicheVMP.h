// What the securities assistant's windows read and write in the register: the list of the securities (by
// category then label, optionally those of one account), their selection for the year-end entry and their
// deletion with their lines; a security's row as its card edits it, and its lines as the card's grid shows
// them, a typed line stored after its checks. The account settings of the register as the settings window
// edits them, one account at a time (the firm's value as default). Main thread, dossier open.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"
#include "yearend/holdings/ProvisionVMP.h"

namespace kel {

struct TTitreListeVMP {
  int32_t Code = 0;
  std::string Categ, Lib, Cpt;
  Currency DotRep;
  bool Select = false;
};
// Every security, or those whose account is Compte (compared as a whole) when it is given.
std::vector<TTitreListeVMP> ListeVMP(const std::string& Compte = "");
int32_t NombreVMP();
void BasculerSelectionVMP(int32_t Code);
// The security and its lines, in one write block.
void SupprimerVMP(int32_t Code);

struct TFicheVMP {
  int32_t Code = 0;
  std::string Categ, Lib, Cpt, CptProv;
  double Cours = 0;
  TDateTime DateCours = 0;  // 0 when empty
  Currency ProvOuv;
  bool PasGenExtra = false;
};
// EGestion "La catégorie %s n'a pas été trouvée !" for an unknown code.
TFicheVMP LireFicheVMP(int32_t Code, const std::string& Categ = "");
// Label, accounts, opening provision and the extra-accounting flag (the price and its date by EnregistrerCours).
void EcrireFicheVMP(const TFicheVMP& Fiche);

struct TLigneFicheVMP {
  int32_t Code = 0;  // 0 for a line not stored yet
  TDateTime Date = 0;
  std::string Lib, Piece, Mode, Type;
  Currency Montant;
  double Qte = 0;
  int32_t EcrCode = 0, LeCode = 0, EcrCodePMV = 0;
};
// The security's lines by date then code.
std::vector<TLigneFicheVMP> LignesFicheVMP(int32_t CodeVMP);
// A new typed line: type "S", piece "#DAZ", mode "A".
TLigneFicheVMP NouvelleLigneVMP();
// Stores the line after its checks (ControlerLigneVMP): a refusal is returned and nothing written; a new line
// gets its code. A line taken from the ledger has only its quantity written.
TControleLigneVMP EnregistrerLigneVMP(int32_t CodeVMP, TLigneFicheVMP& Ligne);
void SupprimerLigneVMP(int32_t LgnCode);

// One account of the register's settings: the dossier's (the firm's when it has none) and the firm's default,
// for the row of the dossier's chart.
struct TCompteParamVMP {
  std::string Colonne;        // VP_PROVISION, VP_DOTATION, VP_REPRISE, VP_PRODUIT or VP_CHARGE
  std::string Defaut, Compte, CptAvantModif;
  void Charger();
  // Writes Compte when it changed; true when written.
  bool Enregistrer();
  void RetablirDefaut() { Compte = Defaut; }
};

}  // namespace kel
