// Copies of the component's objects into the links' records.
#include "platformlink/composant/U_DialogueQuibClientType.h"

#include <algorithm>

namespace kel {

// Copies what the client component exposes (dossier with its banks, company, stored document) into
// plain records, one assignment per field. ConvertirDossier is the widest of the routines and
// calls ConvertirBanques for the bank list; the company and document routines stand alone. Nothing
// is kept between calls: the source is read, the caller's record is written. Text, numbers and
// flags become independent copies, while the component objects inside a dossier are passed on as
// shared pointers. A field added to a record stays at its former value until a line here copies
// it.
void ConvertirBanques(const KELQuibClientCOM::Dossier& Dossier, TArrayOfKelTypeBanque& Banques) {
  Banques.clear();
  // A negative count is raised to 0 before the cast: -1 turned into size_t would ask for an
  // enormous vector. With the clear above, resize builds default entries, so nothing from an
  // earlier fill of the same array survives.
  Banques.resize(static_cast<size_t>(std::max<int32_t>(Dossier.nbBanques(), 0)));
  for (size_t i = 0; i < Banques.size(); ++i) {
    // The local shared pointer keeps the bank alive while its fields are copied. The cast back
    // cannot overflow, since the size came from an int32_t: a count of 3 gives indexes 0, 1 and 2.
    const std::shared_ptr<KELQuibClientCOM::Banque> b = Dossier.banque(static_cast<int32_t>(i));
    // A missing bank leaves its entry at the defaults (empty texts, false, 0) instead of removing
    // it, so index i in the array still matches index i in the dossier and the array length equals
    // the count.
    if (!b) continue;
    TypeBanque& e = Banques[i];
    e.Libelle = b->Libelle;
    e.Domiciliation = b->Domiciliation;
    e.RIB = b->RIB;
    e.IBAN = b->IBAN;
    e.BIC = b->BIC;
    e.Ville = b->Ville;
    e.IsDefaut = b->IsDefaut;
    e.IsBanqueClient = b->IsBanqueClient;
    e.Adresse1 = b->Adresse1;
    e.Adresse2 = b->Adresse2;
    e.Adresse3 = b->Adresse3;
    e.CodePostal = b->CodePostal;
    e.RelTypeLibelle = b->RelTypeLibelle;
    e.RelTypeCode = b->RelTypeCode;
    e.RUM = b->RUM;
    e.DDateRum = b->DDateRum;
    e.DDateFrst = b->DDateFrst;
    e.Pays = b->Pays;
    e.RelationId = b->RelationId;
  }
}

// Writes over an existing record without resetting it first, so a record reused for another
// dossier ends up with the new values wherever a line below assigns them.
void ConvertirDossier(const KELQuibClientCOM::Dossier& d, TypeIDossier& r) {
  r.Code = d.Code;
  r.AdrId = d.AdrId;
  r.CodePaie = d.CodePaie;
  r.CodeCompta = d.CodeCompta;
  r.Morale = d.Morale;
  r.CodeGesCom = d.CodeGesCom;
  // Assigning this pointer copies the reference and not the company: the record's former company
  // is let go, a null stays null, and a change made through the record is seen by other holders of
  // the object.
  r.Societe = d.Societe;
  r.CodeTitre = d.CodeTitre;
  r.LibTitre = d.LibTitre;
  r.Nom = d.Nom;
  r.Prenom = d.Prenom;
  r.NomPhonique = d.NomPhonique;
  r.CodeGenre = d.CodeGenre;
  r.LibGenre = d.LibGenre;
  r.Adresse1 = d.Adresse1;
  r.Adresse2 = d.Adresse2;
  r.Adresse3 = d.Adresse3;
  r.Ville = d.Ville;
  r.CodePostal = d.CodePostal;
  r.CodePays = d.CodePays;
  r.CodeA2Pays = d.CodeA2Pays;
  r.LibPays = d.LibPays;
  r.CodeRegion = d.CodeRegion;
  r.LibRegion = d.LibRegion;
  r.Prescripteur = d.Prescripteur;
  r.Telephone1 = d.Telephone1;
  r.Telephone2 = d.Telephone2;
  r.Fax = d.Fax;
  r.Email = d.Email;
  r.Web = d.Web;
  r.Memo1 = d.Memo1;
  r.Memo2 = d.Memo2;
  r.Memo3 = d.Memo3;
  r.CodeActivite = d.CodeActivite;
  r.LibActivite = d.LibActivite;
  r.CodeNAF = d.CodeNAF;
  r.CodeJuridique = d.CodeJuridique;
  r.SIRET = d.SIRET;
  r.NUMRC = d.NUMRC;
  r.NumeroTVA = d.NumeroTVA;
  r.NumeroCompte = d.NumeroCompte;
  r.CodeTarif = d.CodeTarif;
  r.CodeTVAClient = d.CodeTVAClient;
  r.PeriodeReglement = d.PeriodeReglement;
  r.DelaiReglement = d.DelaiReglement;
  r.ReglementFindemois = d.ReglementFindemois;
  r.JourFindemois = d.JourFindemois;
  r.NombreEcheanceReglement = d.NombreEcheanceReglement;
  r.ReglementDecadaire = d.ReglementDecadaire;
  r.JourFacturationAuto = d.JourFacturationAuto;
  r.CodeReglement = d.CodeReglement;
  // Unlike the component pointers, the banks are rebuilt as plain values, so editing r.Banques
  // does not touch the dossier.
  ConvertirBanques(d, r.Banques);
  r.Collectif = d.Collectif;
  r.DateEntree = d.DateEntree;
  r.DateSortie = d.DateSortie;
  r.MotifSortie = d.MotifSortie;
  r.CodeVentilation = d.CodeVentilation;
  r.CodeGroupe = d.CodeGroupe;
  r.CodeTitreFact = d.CodeTitreFact;
  r.NomFact = d.NomFact;
  r.Adresse1Fact = d.Adresse1Fact;
  r.Adresse2Fact = d.Adresse2Fact;
  r.Adresse3Fact = d.Adresse3Fact;
  r.VilleFact = d.VilleFact;
  r.CodePostalFact = d.CodePostalFact;
  r.CodePaysFact = d.CodePaysFact;
  r.CodeA2PaysFact = d.CodeA2PaysFact;
  r.LibPaysFact = d.LibPaysFact;
  r.NumeroTVAFact = d.NumeroTVAFact;
  r.CollaborateurCreat = d.CollaborateurCreat;
  r.CollaborateurModif = d.CollaborateurModif;
  r.DateCreat = d.DateCreat;
  r.DateModif = d.DateModif;
  r.RegimeImposition = d.RegimeImposition;
  r.RegimeFiscal = d.RegimeFiscal;
  r.TypeRegimeFiscal = d.TypeRegimeFiscal;
  r.FRP = d.FRP;
  r.CodeCDI = d.CodeCDI;
  r.INSP = d.INSP;
  r.TypeIntegrationFiscale = d.TypeIntegrationFiscale;
  r.SocieteMere = d.SocieteMere;
  r.SSF = d.SSF;
  r.SIE = d.SIE;
  r.Conseil = d.Conseil;
  r.OGA = d.OGA;
  r.NumeroAdherentOGA = d.NumeroAdherentOGA;
  r.AnneeOGA = d.AnneeOGA;
  r.DateOGA = d.DateOGA;
  r.NumeroAgrementOGA = d.NumeroAgrementOGA;
  r.RegimeTva = d.RegimeTva;
  r.Qualite = d.Qualite;
  r.DateHeureModif = d.DateHeureModif;
  r.Profession = d.Profession;
  r.NombrePart = d.NombrePart;
  r.CodeINSEE = d.CodeINSEE;
  r.NomMarital = d.NomMarital;
  r.DepartementNaissance = d.DepartementNaissance;
  r.CommuneNaissance = d.CommuneNaissance;
  r.CodeINSEENaissance = d.CodeINSEENaissance;
  r.DateNaissance = d.DateNaissance;
  r.CodePaysNaissance = d.CodePaysNaissance;
  r.CodeA2PaysNaissance = d.CodeA2PaysNaissance;
  r.LibPaysNaissance = d.LibPaysNaissance;
  r.ArretActivite = d.ArretActivite;
  r.ExerciceCourant = d.ExerciceCourant;
  r.Tenue = d.Tenue;
  r.DepenseRecette = d.DepenseRecette;
  r.IntegrationFiscale = d.IntegrationFiscale;
  r.JurCodeInsee = d.JurCodeInsee;
  r.NumTvaIntraAssujettiUnique = d.NumTvaIntraAssujettiUnique;
  r.RegimeTvaIntraAssujettiUnique = d.RegimeTvaIntraAssujettiUnique;
  r.SortieAssujettiUnique = d.SortieAssujettiUnique;
  r.TypeAssujettiUnique = d.TypeAssujettiUnique;
  r.DossierAssujettiUnique = d.DossierAssujettiUnique;
}

// Text fields only, so the record holds no link to the component's company once this returns.
void ConvertirSociete(const KELQuibClientCOM::Societe& s, TKELSociete& r) {
  r.Code = s.Code;
  r.CodeTitre = s.CodeTitre;
  r.Nom = s.Nom;
  r.Adresse1 = s.Adresse1;
  r.Adresse2 = s.Adresse2;
  r.Adresse3 = s.Adresse3;
  r.CodePostal = s.CodePostal;
  r.Ville = s.Ville;
  r.Responsable = s.Responsable;
  r.Telephone1 = s.Telephone1;
  r.Telephone2 = s.Telephone2;
  r.Fax = s.Fax;
  r.Email = s.Email;
  r.Web = s.Web;
  r.Memo = s.Memo;
  r.CodeNAF = s.CodeNAF;
  r.CodeJuridique = s.CodeJuridique;
  r.Siret = s.Siret;
  r.NUMRC = s.NUMRC;
  r.NumeroTVA = s.NumeroTVA;
}

// Takes a pointer where the other routines take a reference, so that a caller can pass on a lookup
// that found nothing.
void ConvertirDocument(const KELQuibClientCOM::KELDocument* Document, TKELDocument& r) {
  if (Document == nullptr) {
    // The whole record is replaced, which also puts Diffusable back to false and ITypeSignature to
    // 0; returning without this would leave the previous document's values in a reused record.
    r = TKELDocument();
    return;
  }
  const KELQuibClientCOM::KELDocument& d = *Document;
  r.ArbogedId = d.ArbogedId;
  r.DocNom = d.DocNom;
  r.Origine = d.Origine;
  r.ExoCode = d.ExoCode;
  r.Sujet = d.Sujet;
  r.Commentaire = d.Commentaire;
  r.MotsClefs = d.MotsClefs;
  r.NiveauArchive = d.NiveauArchive;
  r.Chiffre = d.Chiffre;
  r.Diffusable = d.Diffusable;
  r.ITypeSignature = d.ITypeSignature;
  r.DaaId = d.DaaId;
  r.ColCode = d.ColCode;
  r.DateCreation = d.DateCreation;
}

}  // namespace kel
