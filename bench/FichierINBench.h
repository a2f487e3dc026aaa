// The IN file of the import benchmarks: a dossier record, the purchases journal and its three accounts, then
// NbEcritures supplier invoices of three lines (charge with the entry's stamps and its analytic section, VAT,
// supplier with its due date), one in UneHistoriqueSur an "H" entry of the closed exercise, a "1" record
// opening each group of EcrituresParGroupe entries, as the accounting programs write them.
#pragma once

#include <string>

#include "bench/DossierBench.h"
#include "integration/interchange/FichierIN.h"
#include "integration/interchange/U_IntVelta.h"

namespace kel::bench {

inline int64_t Centimes(Currency Montant) { return Montant.Brut() / 100; }

// One entry in this many is a history entry, and a group record opens every EcrituresParGroupe entries.
inline constexpr int UneHistoriqueSur = 5;
inline constexpr int EcrituresParGroupe = 1000;

inline bool EstHistorique(int i) { return i % UneHistoriqueSur == UneHistoriqueSur - 1; }

inline void EcrireFichier(const std::string& Fichier, int NbEcritures) {
  TEcrivainIN ecrivain(Fichier, false);
  auto enreg = [&](TLigneINType Type, std::initializer_list<std::pair<const char*, std::string>> Valeurs) {
    TLigneIN ligne(Type);
    for (const auto& [champ, valeur] : Valeurs) ligne.ValoriserChamp(champ, valeur);
    ecrivain.EcrireLigne(ligne.ValeurLigne());
  };
  {
    TLigneIN dossier(lit6);
    dossier.ValoriserChamp("IND_NUM", std::string("D1"));
    dossier.ValoriserChamp("IND_DOS_CODE", std::string("D1"));
    dossier.ValoriserChamp("IND_NOM_RS", std::string("Dossier Un"));
    dossier.ValoriserChamp("IND_DEX", EncodeDate(2024, 1, 1));
    dossier.ValoriserChamp("IND_FEX", EncodeDate(2024, 12, 31));
    ecrivain.EcrireLigne(dossier.ValeurLigne());
  }
  enreg(lit7, {{"INJ_NUM", "HA"}, {"INJ_NOM", "Achats"}, {"INJ_NAT", "1"}});
  enreg(lit4, {{"INP_CPT", "G607000"}, {"INP_NOM", "Achats"}});
  enreg(lit4, {{"INP_CPT", "G445660"}, {"INP_NOM", "TVA déductible"}});
  enreg(lit4, {{"INP_CPT", "FFOURN"}, {"INP_NOM", "Fournisseur"}});
  // One record object for each line of an entry, each line setting the same fields again (building a record
  // sorts its field names and asks whether a development environment is active).
  // The first line carries the entry's stamps and its analytic section (one of four in turn), the supplier
  // line its due date.
  static const char* const Sections[] = {"ATEL", "BURO", "DEPO", "MAGA"};
  TLigneIN charge(lit2), tva(lit2), tiers(lit2);
  TLigneIN* modeles[] = {&charge, &tva, &tiers};
  for (int i = 0; i < NbEcritures; ++i) {
    if (i % EcrituresParGroupe == 0) ecrivain.EcrireLigne("1");
    const TEntree e = Entree(i);
    const bool histo = EstHistorique(i);
    const int annee = histo ? 2023 : 2024;
    const struct {
      const char* Compte;
      int64_t Montant, DC;
    } lignes[] = {{"G607000", Centimes(e.HT), 0}, {"G445660", Centimes(e.TVA), 0}, {"FFOURN", Centimes(e.TTC), 1}};
    for (int k = 0; k < 3; ++k) {
      const auto& l = lignes[k];
      TLigneIN& ligne = *modeles[k];
      ligne.ValoriserChamp("INT_JAL", std::string("HA"));
      ligne.ValoriserChamp("INT_DAT", EncodeDate(annee, e.Mois, e.Jour));
      ligne.ValoriserChamp("INT_CPT", std::string(l.Compte));
      ligne.ValoriserChamp("INT_MT", l.Montant);
      ligne.ValoriserChamp("INT_DC", l.DC);
      ligne.ValoriserChamp("INT_PIE", e.Piece);
      ligne.ValoriserChamp("INT_LIB", e.Libelle);
      if (k == 0) {
        ligne.ValoriserChamp("INT_DATE_VAL", EncodeDate(annee, e.Mois, e.Jour));
        ligne.ValoriserChamp("INT_COL_VAL", std::string("VAL"));
        ligne.ValoriserChamp("INT_DATE_SAI", EncodeDate(annee, e.Mois, e.Jour));
        ligne.ValoriserChamp("INT_COL_SAI", std::string("SAI"));
        ligne.ValoriserChamp("INT_NUM_FEC", static_cast<int64_t>(i + 1));
        ligne.ValoriserChamp("INT_ANA1", std::string(Sections[i % 4]));
      } else if (k == 2) {
        ligne.ValoriserChamp("INT_ECH", EncodeDate(annee, e.Mois, 28));
      }
      std::string texte = ligne.ValeurLigne();
      if (histo) texte[0] = 'H';
      ecrivain.EcrireLigne(texte);
    }
    ecrivain.EcrireLigne("3");
  }
  ecrivain.Fermer();
}

}  // namespace kel::bench
