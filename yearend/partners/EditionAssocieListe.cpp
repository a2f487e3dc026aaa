/*
 * Reads the partners by name and turns each row into a block of texts ready to print. The address
 * is built with its four lines and then shortened, and the identity fields filled depend on
 * whether the partner is a legal entity. A last pass regroups the blocks by kind without
 * disturbing the name order.
 */
#include "yearend/partners/EditionAssocieListe.h"

#include "dossier/UtilitairesBanque.h"
#include "dossier/context/ComptesDossier.h"
#include "foundation/Conversions.h"
#include "foundation/KELFormater.h"
#include "yearend/partners/LectureAssocies.h"

namespace kel {

const char* const MsgAucunAssocieAEditer = "Aucun associé à éditer !";

std::string VarianteEditionAssocieListe(bool AssSansPart) {
  return AssSansPart ? "AVEC les associés sans parts" : "SANS les associés sans parts";
}

std::vector<TBlocEditionAssocie> LireEditionAssocieListe(bool AssSansPart) {
  std::vector<TBlocEditionAssocie> blocs;
  // In SQL a null ASS_NBPART fails "<> 0", so a partner without a recorded count is left out
  // together with those at 0.
  const std::string requete = std::string("SELECT ASSOCIE.* FROM ASSOCIE WHERE ASS_NON_ASSOCIE = FALSE") +
                              (AssSansPart ? "" : " AND ASS_NBPART <> 0") + " ORDER BY ASS_RS";
  for (const TEnregAssocie2072& a : LireEnregs2072(requete)) {
    TBlocEditionAssocie b;
    b.Morale = a.B("ASS_MORALE");
    b.LigneNom = b.Morale ? "Forme Juridique et Raison sociale " + LibelleFormeJuridiqueEDI(a.T("ASS_TITRE")) + " " + a.T("ASS_RS")
                          : "Nom, prénom " + Trim(a.T("ASS_RS")) + " " + Trim(a.T("ASS_PRENOM"));
    // Tests that the number is present, not its value: a stored 0 is not printed, but it does not
    // count as a missing number when the address is shortened.
    const bool sansNumero = a.Nombres.count("ASS_NUMV") == 0;
    const int32_t numero = a.E("ASS_NUMV");
    const std::string voie = numero == 0 ? Trim(a.T("ASS_NATV")) : std::to_string(numero) + " " + Trim(a.T("ASS_NATV"));
    b.Adresse = {voie, a.T("ASS_CPLT"), a.T("ASS_CP") + " " + a.T("ASS_BUR"), LibellePaysEDI(a.T("ASS_PAYS"))};
    // The else matters: once the street is removed the complement sits at index 0, and erasing
    // index 1 would drop the postal line.
    if (sansNumero && Trim(a.T("ASS_NATV")).empty())
      b.Adresse.erase(b.Adresse.begin());
    else if (a.T("ASS_CPLT").empty())
      b.Adresse.erase(b.Adresse.begin() + 1);
    if (!b.Morale) {
      b.NomNaissance = a.T("ASS_NOMJF");
      b.DateNaissance = a.N("ASS_DATN") == 0 ? std::string() : KELFormater::Date(a.N("ASS_DATN"));
      b.DepNaissance = a.T("ASS_DEPN");
      b.CommuneNaissance = a.T("ASS_COMN");
      b.PaysNaissance = LibellePaysEDI(a.T("ASS_PAYSN"));
      b.Spi = a.T("ASS_SPI");
    } else {
      b.Siret = a.T("ASS_SIRET");
    }
    b.Profession = a.T("ASS_PROF");
    b.Mail = a.T("ASS_MAIL");
    b.Tel = a.T("ASS_TEL");
    b.Fax = a.T("ASS_FAX");
    b.NbPart = Currency::DepuisDouble(a.N("ASS_NBPART"));
    blocs.push_back(std::move(b));
  }
  // Natural persons first: the order of a Boolean column differs from one store to another.
  std::vector<TBlocEditionAssocie> r;
  // Two passes over the list keep the names in order within each kind. Each block matches just one
  // pass, so none is moved twice, and the Morale flag of a moved block can still be read.
  for (const bool morale : {false, true})
    for (TBlocEditionAssocie& b : blocs)
      if (b.Morale == morale) r.push_back(std::move(b));
  return r;
}

}  // namespace kel
